/*
 * Implements the platform interface on Win32, where the core's opaque Filter, Pin, Graph and
 * Unknown handles are the COM interface pointers themselves, cast back and forth by native and
 * handle. Plug-in creation and release, graph edits and media control run inside guarded, so a
 * raise from plug-in code becomes a failure answer. attach must run before any profile or string
 * call, because it sets the module and the lindra.ini path those calls use. The own source and
 * sink filters are driven directly through their pins.
 */
#include "win32_platform.h"
#include <dshow.h>
#include <cstdlib>
#include <new>
#include <vector>
#include "dshow/com.h"
#include "lindra.h"
#include "line_filters.h"
#include "seh_guard.h"

namespace lindra::win32 {

using dshow::ComRef;

namespace {
constexpr const char *kProfileName = "lindra.ini";
// attach treats a module path that fills this whole buffer as truncated.
constexpr size_t kModulePathSize = 512;
constexpr size_t kProfileValueSize = 512;
constexpr const char *kBoxCaption = "DirectX";
constexpr int kStringsPerBlock = 16;
constexpr int kPinsTaken = 2; // the first two pins a plug-in names

// The platform's objects behind the core's opaque handles.
IBaseFilter *native(Filter *filter) { return reinterpret_cast<IBaseFilter *>(filter); }
IPin *native(Pin *pin) { return reinterpret_cast<IPin *>(pin); }
IFilterGraph *native(Graph *graph) { return reinterpret_cast<IFilterGraph *>(graph); }
IUnknown *native(Unknown *object) { return reinterpret_cast<IUnknown *>(object); }
const CLSID &native(const Guid &id) { return reinterpret_cast<const CLSID &>(id); }
Filter *handle(IBaseFilter *filter) { return reinterpret_cast<Filter *>(filter); }
Pin *handle(IPin *pin) { return reinterpret_cast<Pin *>(pin); }

// filters.source must come from createOwnFilters, which makes it a LineSourceFilter; the
// static_cast depends on that.
LineSourceFilter &sourceOf(const OwnFilters &filters) {
    return *static_cast<LineSourceFilter *>(native(filters.source));
}
LineSinkFilter &sinkOf(const OwnFilters &filters) { return *static_cast<LineSinkFilter *>(native(filters.sink)); }

// The first call measures the text including its terminator: for "abc" it gives 4, and the resize
// then trims the string to 3. If conversion fails and gives 0, a one-character buffer still gives
// data() a valid target.
std::wstring toWide(const char *text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// The plug-in's filter, its first two pins as input and output, and its
// base interface. A plug-in that raises leaves what it made unreleased:
// its objects are in an unknown state.
PluginCreation createPluginObjects(const CLSID &classId, PluginObjects &objects) {
    ComRef<IBaseFilter> filter;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, filter.putVoid())))
        return PluginCreation::objectFailed;
    ComRef<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.put())) || !pins)
        return PluginCreation::noPinPair;
    ComRef<IPin> input, output;
    // Only the first two pins the enumerator returns are taken, and each one is filed by its
    // direction.
    for (int i = 0; i < kPinsTaken; ++i) {
        ComRef<IPin> pin;
        ULONG fetched = 0;
        PIN_DIRECTION direction;
        // A filter with fewer than two pins makes Next return something other than S_OK here.
        if (pins->Next(1, pin.put(), &fetched) != S_OK || !pin || FAILED(pin->QueryDirection(&direction)))
            return PluginCreation::noPinPair;
        (direction == PINDIR_INPUT ? input : output).assign(pin.get());
    }
    // Two pins of one direction would leave the chain without its next pin.
    if (!input || !output)
        return PluginCreation::noPinPair;
    ComRef<IUnknown> object;
    if (FAILED(filter->QueryInterface(IID_IUnknown, object.putVoid())))
        return PluginCreation::noPinPair;
    // detach moves each reference out of its ComRef into the returned handles, so releasePlugin
    // must give back all four.
    objects = {handle(filter.detach()), reinterpret_cast<Unknown *>(object.detach()), handle(input.detach()),
               handle(output.detach())};
    return PluginCreation::created;
}

// Null handles are skipped, and the handle is cleared afterwards, so releasing twice does nothing.
template <typename T> void releaseHandle(T *&object) {
    if (object)
        native(object)->Release();
    object = nullptr;
}

// Answer of the graph's media control for one command.
template <typename Command> ControlAnswer control(Graph *graph, Command command) {
    ComRef<IMediaControl> control;
    if (FAILED(native(graph)->QueryInterface(IID_IMediaControl, control.putVoid())))
        return ControlAnswer::refused;
    // The answer is refused when the graph has no IMediaControl. It is failed when the command
    // raises or returns any code but S_OK, including success codes such as S_FALSE.
    HRESULT hr = E_FAIL;
    if (!guarded([&] { hr = command(control.get()); }))
        return ControlAnswer::failed;
    return hr == S_OK ? ControlAnswer::done : ControlAnswer::failed;
}
} // namespace

std::string toAnsi(const wchar_t *text, int length) {
    // With length -1, the count includes the terminator: L"ab" needs 3 bytes, and the strlen
    // resize then drops the trailing null. An embedded null also cuts the result.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string ansi(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), bytes, nullptr, nullptr);
    ansi.resize(strlen(ansi.c_str()));
    return ansi;
}

void Win32Platform::attach(HMODULE module) {
    module_ = module;
    char path[kModulePathSize] = {};
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    // A truncated path gives an empty folder; find_last_of then yields npos, and npos + 1 wraps to
    // 0, so the profile path becomes the bare "lindra.ini". "C:\x\lindra.dll" gives
    // "C:\x\lindra.ini".
    std::string folder(path, length < sizeof path ? length : 0);
    folder.erase(folder.find_last_of('\\') + 1);
    profilePath_ = folder + kProfileName;
}

bool Win32Platform::coInitialize() {
    const HRESULT hr = CoInitialize(nullptr);
    // An already initialised thread counts as failure; its extra count is
    // given back at once, so the host's own CoUninitialize still balances.
    if (hr == S_FALSE)
        CoUninitialize();
    // Only S_OK reports success; other failure codes leave nothing to undo.
    return hr == S_OK;
}

void Win32Platform::coUninitialize() { CoUninitialize(); }

PluginCreation Win32Platform::createPlugin(const Guid &classId, PluginObjects &objects) {
    PluginCreation result = PluginCreation::objectFailed;
    // Results go into a local copy first, so the caller's objects change only when creation
    // succeeds. A raise is reported as noPinPair.
    PluginObjects made;
    if (!guarded([&] { result = createPluginObjects(native(classId), made); }))
        return PluginCreation::noPinPair;
    if (result == PluginCreation::created)
        objects = made;
    return result;
}

void Win32Platform::releasePlugin(PluginObjects &objects) {
    // Pins are released before the object and the filter. If one Release raises, the rest in the
    // lambda are skipped, but objects is still cleared.
    guarded([&] {
        releaseHandle(objects.outputPin);
        releaseHandle(objects.inputPin);
        releaseHandle(objects.object);
        releaseHandle(objects.filter);
    });
    objects = {};
}

int Win32Platform::createOwnFilters(OwnFilters &filters) {
    // nothrow new yields null instead of throwing, so running out of memory becomes
    // LINDRA_ERR_MEMORY.
    auto *source = new (std::nothrow) LineSourceFilter();
    if (!source)
        return LINDRA_ERR_MEMORY;
    filters.source = handle(source);
    filters.sourcePin = handle(&source->sourcePin());
    // Each pin handle takes its own reference here, which releaseOwnFilters gives back.
    source->sourcePin().AddRef();
    auto *sink = new (std::nothrow) LineSinkFilter();
    if (!sink)
        return LINDRA_ERR_MEMORY;
    filters.sink = handle(sink);
    filters.sinkPin = handle(static_cast<IPin *>(&sink->sinkPin()));
    sink->sinkPin().AddRef();
    return LINDRA_OK;
}

void Win32Platform::releaseOwnFilters(OwnFilters &filters) {
    // Each pin is released before its filter.
    releaseHandle(filters.sinkPin);
    releaseHandle(filters.sink);
    releaseHandle(filters.sourcePin);
    releaseHandle(filters.source);
}

void Win32Platform::configureSource(const OwnFilters &filters, uint32_t sampleRate, uint32_t maxBufferSize) {
    sourceOf(filters).sourcePin().configure(sampleRate, maxBufferSize);
}

void Win32Platform::armSink(const OwnFilters &filters, uint8_t *target, uint32_t bytes) {
    sinkOf(filters).sinkPin().cursor().arm(target, bytes);
}

PushAnswer Win32Platform::push(const OwnFilters &filters, const uint8_t *buffer, uint32_t bytes) {
    return sourceOf(filters).sourcePin().push(buffer, bytes);
}

Graph *Win32Platform::createGraph() {
    IFilterGraph *graph = nullptr;
    // Returns null on failure; the caller owns the reference and gives it back through
    // releaseGraph.
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph,
                                reinterpret_cast<void **>(&graph))))
        return nullptr;
    return reinterpret_cast<Graph *>(graph);
}

void Win32Platform::releaseGraph(Graph *graph) {
    // The graph's final release may release plug-in filters added to it, so it runs under guarded.
    guarded([&] { native(graph)->Release(); });
}

bool Win32Platform::addFilter(Graph *graph, Filter *filter, const char *name) {
    // The name is converted from the ANSI code page. The wide copy outlives the lambda that uses
    // it.
    const std::wstring wide = toWide(name);
    HRESULT hr = E_FAIL;
    return guarded([&] { hr = native(graph)->AddFilter(native(filter), wide.c_str()); }) && SUCCEEDED(hr);
}

bool Win32Platform::connectDirect(Graph *graph, Pin *output, Pin *input, uint32_t sampleRate) {
    // block is handed to connectionType and stays in scope through the ConnectDirect call.
    uint8_t block[18];
    const AM_MEDIA_TYPE type = connectionType(sampleRate, block);
    HRESULT hr = E_FAIL;
    return guarded([&] { hr = native(graph)->ConnectDirect(native(output), native(input), &type); }) &&
           SUCCEEDED(hr);
}

bool Win32Platform::disconnect(Graph *graph, Pin *pin) {
    HRESULT hr = E_FAIL;
    // Only S_OK counts as disconnected; any other success code is reported as failure.
    return guarded([&] { hr = native(graph)->Disconnect(native(pin)); }) && hr == S_OK;
}

ControlAnswer Win32Platform::run(Graph *graph) {
    return control(graph, [](IMediaControl *c) { return c->Run(); });
}

ControlAnswer Win32Platform::stop(Graph *graph) {
    return control(graph, [](IMediaControl *c) { return c->Stop(); });
}

bool Win32Platform::enumerateAudioFilters(const FilterVisitor &visit) {
    ComRef<IFilterMapper> mapper;
    if (FAILED(CoCreateInstance(CLSID_FilterMapper, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper,
                                mapper.putVoid())))
        return false;
    ComRef<IEnumRegFilters> filters;
    // Matches registered filters of any merit that have a PCM audio input pin and a PCM audio
    // output pin, with no renderer requirement.
    if (FAILED(mapper->EnumMatchingFilters(filters.put(), 0, TRUE, MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FALSE, TRUE,
                                           MEDIATYPE_Audio, MEDIASUBTYPE_PCM)) ||
        !filters)
        return false;
    REGFILTER *entry = nullptr;
    ULONG fetched = 0;
    // Each entry's class id and name are copied before the entry is freed. A visitor returning
    // false stops the walk early, and the result is still true; false means only that the mapper
    // or enumerator could not be made.
    while (filters->Next(1, &entry, &fetched) == S_OK && entry) {
        const Guid classId = reinterpret_cast<const Guid &>(entry->Clsid);
        const std::string name = toAnsi(entry->Name ? entry->Name : L"");
        CoTaskMemFree(entry);
        if (!visit(classId, name))
            break;
    }
    return true;
}

// Read as text and parsed with its sign: "-1" (no category) must stay -1.
int32_t Win32Platform::profileInt(const char *section, const char *key, int32_t fallback) {
    const std::string text = profileString(section, key);
    // An absent key gives the fallback. Text strtol cannot parse gives 0, and "12abc" gives 12.
    if (text.empty())
        return fallback;
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

std::string Win32Platform::profileString(const char *section, const char *key) {
    char value[kProfileValueSize] = {};
    // The "" default makes absent keys empty, and values longer than 511 characters are cut to fit
    // the buffer.
    GetPrivateProfileStringA(section, key, "", value, sizeof value, profilePath_.c_str());
    return value;
}

void Win32Platform::writeProfileString(const char *section, const char *key, const char *value) {
    WritePrivateProfileStringA(section, key, value, profilePath_.c_str());
}

// A string table block holds 16 counted UTF-16 strings.
bool Win32Platform::loadString(uint16_t language, uint32_t id, std::string &text) {
    text.clear();
    // String id n lives in block n / 16 + 1 at slot n % 16: id 35 is slot 3 of block 3.
    HRSRC found = FindResourceExW(module_, reinterpret_cast<LPCWSTR>(RT_STRING),
                                  MAKEINTRESOURCEW(id / kStringsPerBlock + 1), language);
    HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
    const auto *block = loaded ? static_cast<const WCHAR *>(LockResource(loaded)) : nullptr;
    if (!block)
        return false;
    const WCHAR *end = block + SizeofResource(module_, found) / sizeof(WCHAR);
    const WCHAR *entry = block;
    for (uint32_t i = 0; i < id % kStringsPerBlock && entry < end; ++i)
        entry += 1 + *entry;
    // Fails when the slot lies past the resource, the string is empty, or its count runs beyond
    // the end.
    if (entry >= end || *entry == 0 || entry + 1 + *entry > end)
        return false;
    text = toAnsi(entry + 1, *entry);
    // Text that converts to nothing also counts as not found.
    return !text.empty();
}

int Win32Platform::warningBox(void *owner, const std::string &text) {
    // Returns the MessageBoxA result, which is 0 when the box could not be shown.
    return MessageBoxA(static_cast<HWND>(owner), text.c_str(), kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
}

void Win32Platform::sleep(uint32_t milliseconds) { Sleep(milliseconds); }

} // namespace lindra::win32
