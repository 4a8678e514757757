/*
 * Serves the plug-in DLL's class table, from moduleClasses(), to COM and to the filter mapper.
 * DllGetClassObject hands out a ClassFactory for a class whose id matches and that has a create
 * function; the factory makes the filter and queries it for the requested interface. Factories,
 * kit filters and server locks raise and lower liveObjects through objectCreated and
 * objectDestroyed, and DllCanUnloadNow checks that count. Registration writes each class's HKCR
 * CLSID entry unless the class is mapper-only, then registers it in the legacy filter category;
 * unregistration removes both, with COM initialised for the call.
 */
#include "module.h"
#include <dshow.h>
#include <string>
#include "dshow/com.h"

namespace plugin_kit {

namespace {
LONG liveObjects = 0;

// The plug-in DLL this kit is linked into.
HMODULE thisModule() {
    // The address passed is that of liveObjects, which lives in this DLL, so the handle found is
    // the DLL's and not the host's. The unchanged-refcount flag means no FreeLibrary is owed.
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&liveObjects), &module);
    return module;
}

HRESULT createMapper(dshow::ComRef<IFilterMapper2> &mapper) {
    return CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                            mapper.putVoid());
}

class ClassFactory final : public IClassFactory {
public:
    // Starts at one reference, held by whoever made it, and counts as a live object for its whole
    // life.
    explicit ClassFactory(HRESULT (*create)(IBaseFilter **)) : create_(create) { objectCreated(); }
    ~ClassFactory() { objectDestroyed(); }

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory)
            return dshow::handOut(out, this);
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs_); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG refs = InterlockedDecrement(&refs_);
        if (refs == 0)
            delete this;
        return refs;
    }
    // create_ returns the filter with one reference. The query adds the caller's reference and
    // Release drops the creator's, so a failed query destroys the filter. Aggregation is refused.
    STDMETHODIMP CreateInstance(IUnknown *outer, REFIID iid, void **out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        IBaseFilter *filter = nullptr;
        const HRESULT hr = create_(&filter);
        if (FAILED(hr))
            return hr;
        const HRESULT query = filter->QueryInterface(iid, out);
        filter->Release();
        return query;
    }
    STDMETHODIMP LockServer(WINBOOL lock) override {
        // A server lock counts like a live object and holds off unloading until it is released.
        lock ? objectCreated() : objectDestroyed();
        return S_OK;
    }

private:
    LONG refs_ = 1;
    HRESULT (*create_)(IBaseFilter **);
};

// COM for the registration calls, whether or not the caller has it.
class ComForCall {
public:
    // CoInitialize answers S_FALSE when COM is already up on the thread; that still counts as
    // success and is balanced here, while a failure such as a different threading mode is not
    // balanced.
    ComForCall() : result_(CoInitialize(nullptr)) {}
    ~ComForCall() {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }

private:
    HRESULT result_;
};

std::wstring classKey(const CLSID &classId) {
    WCHAR text[40];
    // A braced GUID string is 38 characters plus its terminator, so 40 fits. The key reads
    // CLSID\{...}.
    StringFromGUID2(classId, text, 40);
    return std::wstring(L"CLSID\\") + text;
}

bool setValue(HKEY key, const wchar_t *name, const std::wstring &value) {
    // The byte count includes the terminating null, because REG_SZ data carries it.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// HKCR\CLSID\{id} = name, with InprocServer32 = this module, "Both".
HRESULT writeServerEntry(const PluginClass &plugin, const std::wstring &modulePath) {
    HKEY key = nullptr, server = nullptr;
    const std::wstring path = classKey(*plugin.classId);
    bool written = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                   nullptr) == ERROR_SUCCESS;
    // Each step runs only if every earlier one succeeded. The keys opened so far are closed either
    // way, and any failure answers SELFREG_E_CLASS.
    written = written && setValue(key, nullptr, plugin.name) &&
              RegCreateKeyExW(key, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &server, nullptr) ==
                  ERROR_SUCCESS &&
              setValue(server, nullptr, modulePath) && setValue(server, L"ThreadingModel", L"Both");
    if (server)
        RegCloseKey(server);
    if (key)
        RegCloseKey(key);
    return written ? S_OK : SELFREG_E_CLASS;
}
} // namespace

void objectCreated() { InterlockedIncrement(&liveObjects); }
void objectDestroyed() { InterlockedDecrement(&liveObjects); }

} // namespace plugin_kit

using plugin_kit::ClassFactory;
using plugin_kit::ComForCall;
using plugin_kit::moduleClasses;

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    const auto [classes, count] = moduleClasses();
    for (size_t i = 0; i < count; ++i) {
        // A class whose id matches but that has no create function is skipped, so the call falls
        // through to CLASS_E_CLASSNOTAVAILABLE.
        if (*classes[i].classId != classId || !classes[i].create)
            continue;
        auto *factory = new (std::nothrow) ClassFactory(classes[i].create);
        if (!factory)
            return E_OUTOFMEMORY;
        const HRESULT hr = factory->QueryInterface(iid, out);
        // The query has added the caller's reference. Dropping the factory's first reference
        // deletes the factory when the query failed.
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() { return plugin_kit::liveObjects == 0 ? S_OK : S_FALSE; }

// Writes each class's COM server entry (this module, threading model
// "Both") and registers it with the filter mapper in the DirectShow filters
// category, with one PCM audio input and one PCM audio output.
STDAPI DllRegisterServer() {
    WCHAR modulePath[MAX_PATH];
    if (!GetModuleFileNameW(plugin_kit::thisModule(), modulePath, MAX_PATH))
        return SELFREG_E_CLASS;
    ComForCall com;
    dshow::ComRef<IFilterMapper2> mapper;
    HRESULT hr = plugin_kit::createMapper(mapper);
    if (FAILED(hr))
        return hr;
    const auto [classes, count] = moduleClasses();
    const REGPINTYPES pcm = {&MEDIATYPE_Audio, &MEDIASUBTYPE_PCM};
    // The third field makes In the input and Out the output; each has one Audio/PCM type.
    // dwVersion 1 selects the rgPins layout of REGFILTER2.
    const REGFILTERPINS pins[] = {
        {const_cast<LPWSTR>(L"In"), FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &pcm},
        {const_cast<LPWSTR>(L"Out"), FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &pcm},
    };
    REGFILTER2 filter{};
    filter.dwVersion = 1;
    filter.dwMerit = MERIT_DO_NOT_USE; // never picked when a graph builds itself
    filter.cPins = 2;
    filter.rgPins = pins;
    // The loop stops at the first failure and returns it; classes handled before that stay
    // registered.
    for (size_t i = 0; i < count && SUCCEEDED(hr); ++i) {
        if (!classes[i].mapperOnly)
            hr = plugin_kit::writeServerEntry(classes[i], modulePath);
        if (SUCCEEDED(hr))
            hr = mapper->RegisterFilter(*classes[i].classId, classes[i].name, nullptr,
                                        &CLSID_LegacyAmFilterCategory, nullptr, &filter);
    }
    return hr;
}

STDAPI DllUnregisterServer() {
    ComForCall com;
    dshow::ComRef<IFilterMapper2> mapper;
    const HRESULT hr = plugin_kit::createMapper(mapper);
    if (FAILED(hr))
        return hr;
    const auto [classes, count] = moduleClasses();
    for (size_t i = 0; i < count; ++i) {
        // The results of both removals are ignored, so once the mapper exists the call answers
        // S_OK.
        mapper->UnregisterFilter(&CLSID_LegacyAmFilterCategory, nullptr, *classes[i].classId);
        if (!classes[i].mapperOnly)
            RegDeleteTreeW(HKEY_CLASSES_ROOT, plugin_kit::classKey(*classes[i].classId).c_str());
    }
    return S_OK;
}
