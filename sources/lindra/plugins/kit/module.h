// What a plug-in DLL exports: its class objects, registration with COM and
// the filter mapper, and whether it can be unloaded. A module lists its
// plug-ins in a table of PluginClass and forwards its four exports here.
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

HRESULT getClassObject(const PluginClass *classes, size_t count, REFCLSID classId, REFIID iid, void **out);
// Writes each class's COM server entry (this module, threading model
// "Both") and registers it with the filter mapper in the DirectShow filters
// category, with one PCM audio input and one PCM audio output.
HRESULT registerServer(HMODULE module, const PluginClass *classes, size_t count);
HRESULT unregisterServer(const PluginClass *classes, size_t count);
HRESULT canUnloadNow();

// Live objects and server locks of the module.
void objectCreated();
void objectDestroyed();

// A filter of type T as a new IBaseFilter.
template <typename T> HRESULT createFilter(IBaseFilter **filter) {
    *filter = new (std::nothrow) T();
    return *filter ? S_OK : E_OUTOFMEMORY;
}

} // namespace plugin_kit
