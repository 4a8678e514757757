// The DLL's exports: thin forwarders to the host's portable logic. No
// exception leaves an export; one that would gives the export's failure.
#include <windows.h>
#include <mmsystem.h>
#include "host.h"
#include "lindra.h"
#include "win32_platform.h"

using lindra::Host;

namespace {
// Declared before host in this file, platform is constructed first and destroyed last, so host can
// take it at construction.
lindra::win32::Win32Platform platform;
Host host(platform);

// Runs `call` and turns any C++ exception into `failure`; Result comes from the type of `failure`,
// so shielded(0L, ...) yields LONG and the call's value is converted to it.
template <typename Result, typename Call> Result shielded(Result failure, Call call) noexcept {
    try {
        return call();
    } catch (...) {
        return failure;
    }
}
// For exports without a result: any exception is swallowed and the export simply returns.
template <typename Call> void shielded(Call call) noexcept {
    try {
        call();
    } catch (...) {
    }
}
} // namespace

// Thread attach and detach notifications are switched off, and the module handle goes to the
// platform on process attach; TRUE is returned for every reason, so loading never fails here.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        platform.attach(module);
    }
    return TRUE;
}

extern "C" {

LONG WINAPI lindra_GetFilterNumber(void) { return static_cast<LONG>(host.filters().count()); }

const char *WINAPI lindra_GetFilterName(LONG filter) { return host.filterName(filter); }

// A failed call reports 0.
LONG WINAPI lindra_SetSampleRate(DWORD rate) {
    return shielded(0L, [&] { return host.setSampleRate(rate); });
}

// A failure while starting is reported as a memory error.
LONG WINAPI lindra_ProcessStart(LONG group, LONG key, DWORD startValue) {
    return shielded(LONG{LINDRA_ERR_MEMORY}, [&] { return host.processStart(group, key, startValue); });
}

LONG WINAPI lindra_ProcessStop(LONG group, LONG key) {
    return shielded(LONG{LINDRA_ERR_MEMORY}, [&] { return host.processStop(group, key); });
}

// The failure value is built from group and key by LINDRA_PROCESS_ERROR; the caller's buffer is
// passed on as bytes.
LONG WINAPI lindra_ProcessBuffer(LONG group, LONG key, void *buffer, DWORD bytes) {
    return shielded(LONG{LINDRA_PROCESS_ERROR(group, key)},
                    [&] { return host.processBuffer(group, key, static_cast<uint8_t *>(buffer), bytes); });
}

LONG WINAPI lindra_LineBypass(LONG group, LONG key, LONG flag) {
    return shielded(LONG{LINDRA_ERR_NO_LINE}, [&] { return host.lineBypass(group, key, flag); });
}

// Query exports answer 0, meaning no, when the call fails.
LONG WINAPI lindra_IsLineBypass(LONG group, LONG key) {
    return shielded(0L, [&] { return host.isLineBypass(group, key); });
}

LONG WINAPI lindra_IsLine(LONG group, LONG key) {
    return shielded(0L, [&] { return host.isLine(group, key); });
}

LONG WINAPI lindra_InstBypass(LONG group, LONG key, LONG position, LONG flag) {
    return shielded(LONG{LINDRA_ERR_MEMORY}, [&] { return host.instBypass(group, key, position, flag); });
}

LONG WINAPI lindra_IsInstBypass(LONG group, LONG key, LONG position) {
    return shielded(0L, [&] { return host.isInstBypass(group, key, position); });
}

LONG WINAPI lindra_GetFilterNumberInLine(LONG group, LONG key) {
    return shielded(0L, [&] { return host.filterNumberInLine(group, key); });
}

LONG WINAPI lindra_GetFilterIndexOfLineFilter(LONG group, LONG key, LONG position) {
    // -1 on failure matches the no-such-filter answer that lindra_FilterDialog checks for.
    return shielded(-1L, [&] { return host.filterIndexOfLineFilter(group, key, position); });
}

// The LONG index is converted to uint32_t, so a negative index becomes a large unsigned value.
LONG WINAPI lindra_AddFilterToLine(LONG filter, LONG group, LONG key) {
    return shielded(LONG{LINDRA_ERR_MEMORY},
                    [&] { return host.addFilterToLine(static_cast<uint32_t>(filter), group, key); });
}

LONG WINAPI lindra_RemoveFilterFromLine(LONG group, LONG key, LONG position) {
    return shielded(LONG{LINDRA_ERR_MEMORY}, [&] { return host.removeFilterFromLine(group, key, position); });
}

LONG WINAPI lindra_MoveFilterInLine(LONG group, LONG key, LONG position, LONG direction) {
    return shielded(LONG{LINDRA_ERR_MEMORY},
                    [&] { return host.moveFilterInLine(group, key, position, direction); });
}

// The window is ignored. A missing line is reported first, then a missing instance; an existing
// instance still answers LINDRA_ERR_NO_PROPERTIES, so no dialog is ever opened.
LONG WINAPI lindra_FilterDialog(HWND, LONG group, LONG key, LONG position) {
    return shielded(LONG{LINDRA_ERR_MEMORY}, [&]() -> LONG {
        if (!host.isLine(group, key))
            return LINDRA_ERR_NO_LINE;
        if (host.filterIndexOfLineFilter(group, key, position) < 0)
            return LINDRA_ERR_NO_INSTANCE;
        return LINDRA_ERR_NO_PROPERTIES;
    });
}

// No dialog exists, so every request answers null.
HWND WINAPI lindra_GetDialog(LONG, LONG, LONG) { return nullptr; }

// 0 on failure; the tests expect 1 for a first init and 0 for a repeated one on the same thread.
LONG WINAPI lindra_Init(LONG language) {
    return shielded(0L, [&] { return host.init(language); });
}

void WINAPI lindra_End(void) {
    shielded([] { host.end(); });
}

void WINAPI lindra_SetCallbackWindow(HWND window) {
    shielded([&] { host.setCallbackWindow(window); });
}

// Preset saving and loading ignore their arguments and report 0.
LONG WINAPI lindra_SaveInst(HMMIO, LONG, LONG, LONG) { return 0; }

LONG WINAPI lindra_LoadInst(HMMIO, LONG, LONG) { return 0; }

LONG WINAPI lindra_Reset(void) {
    return shielded(0L, [] { return host.reset(); });
}

LONG WINAPI lindra_ErrorMsg(HWND parent, LONG code) {
    return shielded(0L, [&] { return host.errorMessage(parent, code); });
}

LONG WINAPI lindra_SetLineName(LONG group, LONG key, const char *name) {
    return shielded(LONG{LINDRA_ERR_NO_LINE}, [&] { return host.setLineName(group, key, name); });
}

// No exclusion dialog is shown; the answer is always IDCANCEL.
LONG WINAPI lindra_Exclude(HWND) { return IDCANCEL; }

LONG WINAPI lindra_SetMaxBufferSize(DWORD bytes) {
    return shielded(0L, [&] { return host.setMaxBufferSize(bytes); });
}

LONG WINAPI lindra_GetFilterCat(LONG filter) { return host.filterCategory(filter); }

// The category editing exports ignore their arguments and report 0.
LONG WINAPI lindra_SetFilterCat(LONG, LONG) { return 0; }

LONG WINAPI lindra_GetCatName(LONG category, char *buffer, LONG size) {
    return host.categoryName(category, buffer, size);
}

LONG WINAPI lindra_MoveCat(LONG, LONG) { return 0; }

LONG WINAPI lindra_AddCat(const char *) { return 0; }

LONG WINAPI lindra_ChangeCat(LONG, const char *) { return 0; }

LONG WINAPI lindra_DelCat(LONG) { return 0; }

// The count of categories read from the profile; with Cat1 absent the tests see only Cat0.
LONG WINAPI lindra_GetCatNumber(void) { return static_cast<LONG>(host.filters().categories.size()); }

void WINAPI lindra_SetProcessSilence(LONG filter, LONG flag) {
    shielded([&] { host.setProcessSilence(filter, flag); });
}

LONG WINAPI lindra_GetProcessSilence(LONG filter) { return host.processSilence(filter); }

LONG WINAPI lindra_IsLineProcessSilence(LONG group, LONG key) {
    return shielded(0L, [&] { return host.isLineProcessSilence(group, key); });
}

} // extern "C"
