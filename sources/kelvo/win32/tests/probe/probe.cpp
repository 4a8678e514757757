// A test module: meets the whole contract, reports every call to the test
// program, hands out 8 sets, and creates a hidden "ZFX" window while it
// initialises as some modules do. Built in variants that lack KELVOSET, the
// dialog resource or KELVOPSTOPEN.
#define KELVO_MODULE
#include <windows.h>
#include <cstring>
#include "kelvo.h"
#include "probe_report.h"

namespace {

// Each probe gives out at most 8 sets; LOCK reports KELVO_NONE once all of them are reserved.
constexpr uint32_t kSets = 8;

HINSTANCE instance;
// The block from KELVOINIT, kept for the entry points that read wTrack, wRate or write wSet; set
// only by INIT.
FXPARAMS *params;
bool reserved[kSets];
char stem[MAX_PATH];

// The report function is looked up once in the main executable; without it the default result
// passes through unchanged.
uint32_t report(const char *entry, uint32_t first = 0, uint32_t second = 0, uint32_t result = 0) {
    static const auto proc =
        reinterpret_cast<ProbeReportProc>(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA(nullptr), PROBE_REPORT_EXPORT)));
    if (proc)
        proc(stem, entry, first, second, params, &result);
    return result;
}

// The probe never destroys this window or unregisters its class, so the test can check whether
// kelvo.dll removed them after INIT.
void createInitWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = KELVO_INIT_WINDOW_CLASS;
    RegisterClassA(&windowClass);
    CreateWindowA(KELVO_INIT_WINDOW_CLASS, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        instance = module;
        char path[MAX_PATH];
        GetModuleFileNameA(module, path, sizeof path);
        // The stem is the file name up to its first dot: "C:\\fx\\BETA4.KXM" gives "BETA4".
        const char *name = std::strrchr(path, '\\') ? std::strrchr(path, '\\') + 1 : path;
        std::strcpy(stem, name);
        if (char *stop = std::strchr(stem, '.'))
            *stop = '\0';
    }
    return TRUE;
}

extern "C" {

uint32_t KELVO_CALL KELVOINIT(FXPARAMS *block) {
    params = block;
    // The stem is the default module name; the test may replace it during the report.
    lstrcpynA(params->szName, stem, KELVO_NAME_SIZE);
    createInitWindow();
    return report("INIT", 0, 0, 1);
}
uint32_t KELVO_CALL KELVOSTART(uint32_t set) { return report("START", set, 0, 1); }
void KELVO_CALL KELVOSTOP(uint32_t set) { report("STOP", set); }
uint32_t KELVO_CALL KELVOSET(uint32_t set, uint32_t parameter, uint32_t) { return report("SET", set, parameter); }
uint32_t KELVO_CALL KELVOGET(uint32_t set, uint32_t parameter) { return report("GET", set, parameter); }
void KELVO_CALL KELVOFX(uint32_t set, void *, uint32_t length) { report("FX", set, length); }
void KELVO_CALL KELVODLGOPEN(uint32_t set) { report("DLGOPEN", set, params->wTrack); }
void KELVO_CALL KELVODLGCLOSE(uint32_t set) { report("DLGCLOSE", set); }
// Reserves the lowest free set and puts it in wSet; after 8 locks without a reset, wSet is
// KELVO_NONE.
void KELVO_CALL KELVOLOCK(void) {
    params->wSet = KELVO_NONE;
    for (uint16_t set = 0; set < kSets; ++set) {
        if (!reserved[set]) {
            reserved[set] = true;
            params->wSet = set;
            break;
        }
    }
    report("LOCK", params->wSet);
}
// Set numbers of 8 or more are still reported but free nothing.
void KELVO_CALL KELVORESET(uint32_t set) {
    if (set < kSets)
        reserved[set] = false;
    report("RESET", set);
}
void KELVO_CALL KELVOLOAD(uint32_t value) { report("LOAD", value); }
void KELVO_CALL KELVOSAVE(uint32_t value) { report("SAVE", value); }
void KELVO_CALL KELVOFREQ(void) { report("FREQ", params->wRate); }
void KELVO_CALL KELVOLOADRIFF(uint32_t value) { report("LOADRIFF", value); }
void KELVO_CALL KELVOSAVERIFF(uint32_t value) { report("SAVERIFF", value); }
void KELVO_CALL KELVOPSTOPEN(uint32_t set) { report("PSTOPEN", set, params->wTrack); }

} // extern "C"
