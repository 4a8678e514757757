// What a plug-in DLL exports: its class objects, registration with COM and
// the filter mapper, and whether it can be unloaded. The kit supplies the
// four exports (DllGetClassObject, DllCanUnloadNow, DllRegisterServer,
// DllUnregisterServer); a module only defines moduleClasses(), the table of
// its plug-ins, and names the exports in its .def file.
#pragma once
#include <windows.h>
#include <strmif.h>
#include <cstddef>
#include <new>

namespace plugin_kit {

struct PluginClass {
    const CLSID *classId;
    const wchar_t *name;
    // Makes a new filter with one reference; null for a class that is
    // registered but cannot be created.
    HRESULT (*create)(IBaseFilter **filter);
    // Registered with the filter mapper only, without a COM server entry.
    bool mapperOnly = false;
};

struct PluginClasses {
    const PluginClass *classes;
    size_t count;
};

// The plug-ins of the module; defined once by each plug-in DLL.
PluginClasses moduleClasses();

// Live objects and server locks of the module.
void objectCreated();
void objectDestroyed();

// A filter of type T as a new IBaseFilter.
template <typename T> HRESULT createFilter(IBaseFilter **filter) {
    *filter = new (std::nothrow) T();
    return *filter ? S_OK : E_OUTOFMEMORY;
}

} // namespace plugin_kit
