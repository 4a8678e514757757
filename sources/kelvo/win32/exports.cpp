// The DLL's exports: thin forwarders to the portable core, whose functions
// throw nothing.
#include <windows.h>
#include "kelvo.h"
#include "dialogs.h"
#include "discovery.h"
#include "file_select.h"
#include "library.h"
#include "processing.h"
#include "routing.h"

namespace kelvo {
// DllMain calls this once for each process attach.
void installWin32Platform();
}

using namespace kelvo;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // The instance is stored for every reason, thread attach and detach included, not only for
    // process attach.
    library.instance = instance;
    if (reason == DLL_PROCESS_ATTACH)
        installWin32Platform();
    return TRUE;
}

// ---- Modules ----

extern "C" uint32_t WINAPI kelvoInit(HMODULE hModule, HWND owner, uint32_t param3, uint32_t param4, uint32_t param5,
                                     uint32_t param6, uint32_t nameTag) {
    // The host's seven arguments are passed on together with this library's own kelvoFileSel, so
    // initModules receives the file selector that this DLL also exports.
    return initModules({hModule, owner, param3, param4, param5, param6, nameTag, kelvoFileSel});
}
extern "C" void WINAPI kelvoFree(void) { freeModules(); }
// The count of modules found by kelvoInit, narrowed to 16 bits.
extern "C" uint16_t WINAPI kelvoGetNumber(void) { return moduleCount(); }
extern "C" char *WINAPI kelvoGetName(uint32_t module, char *dest) { return moduleName(module, dest); }
extern "C" void WINAPI kelvoGetMark(uint32_t module, uint8_t *dest) { moduleMark(module, dest); }
extern "C" void WINAPI kelvoChangeRate(uint32_t rate) { changeRate(rate); }
// Exported for hosts and also handed to initModules by kelvoInit.
extern "C" uint32_t WINAPI kelvoFileSel(HWND owner, uint32_t fSave, const char *title, const char *filter,
                                        char *file, uint32_t size) {
    return fileSel(owner, fSave, title, filter, file, size);
}

// ---- Routing and processing ----

extern "C" uint16_t WINAPI kelvoConnect(uint32_t track, uint32_t module) { return connect(track, module); }
// Returns the set the connection uses; in the examples test, asking the echo for set 2 returns 2,
// and a plain kelvoConnect of a fresh track returns 0.
extern "C" uint16_t WINAPI kelvoConnectToSet(uint32_t track, uint32_t module, uint32_t wanted) {
    return connectToSet(track, module, wanted);
}
extern "C" void WINAPI kelvoDisconnect(uint32_t track, uint32_t module) { disconnect(track, module); }
extern "C" uint32_t WINAPI kelvoIsTrackConnected(uint32_t track, uint32_t module) {
    return isTrackConnected(track, module);
}
// The set a track uses in a module, as returned when it was connected.
extern "C" uint16_t WINAPI kelvoGetSet(uint32_t track, uint32_t module) { return getSet(track, module); }
extern "C" void WINAPI kelvoGetConnect(uint32_t module, uint8_t *dest, uint32_t count) {
    getConnect(module, dest, count);
}
extern "C" void WINAPI kelvoSetConnect(uint32_t module, const uint8_t *source, uint32_t count) {
    setConnect(module, source, count);
}
extern "C" void WINAPI kelvoGetOrder(uint32_t module, uint8_t *dest, uint32_t count) {
    getOrder(module, dest, count);
}
extern "C" void WINAPI kelvoSetOrder(uint32_t module, const uint8_t *source, uint32_t count) {
    setOrder(module, source, count);
}
extern "C" void WINAPI kelvoGetTrackOrder(uint32_t track, uint8_t *dest) { getTrackOrder(track, dest); }
// The source lists one place per module; the examples test gives three entries, with
// KELVO_NOT_PLACED leaving a module out.
extern "C" void WINAPI kelvoSetTrackOrder(uint32_t track, const uint8_t *source) { setTrackOrder(track, source); }
extern "C" uint32_t WINAPI kelvoGetTrackStatus(uint32_t module, uint32_t track) {
    return getTrackStatus(module, track);
}
extern "C" void WINAPI kelvoSetTrackStatus(uint32_t module, uint32_t track, uint32_t status) {
    setTrackStatus(module, track, status);
}
// A run is begun, given any number of buffers and ended, in that order; the examples test follows
// it.
extern "C" uint32_t WINAPI kelvoBegProcess(uint32_t track) { return begProcess(track); }
extern "C" uint32_t WINAPI kelvoProcessBuf(uint32_t track, void *buffer, uint32_t length, uint32_t fSilence,
                                           uint32_t status) {
    // The length is in bytes. The examples test sees 0 when a silent buffer reaches only modules
    // that do not process silence, and 1 when a module ran.
    return processBuf(track, buffer, length, fSilence, status);
}
extern "C" void WINAPI kelvoEndProcess(uint32_t track) { endProcess(track); }
extern "C" uint32_t WINAPI kelvoIsTrackProcessed(uint32_t track) { return isTrackProcessed(track); }
// In the examples test this is 1 only once a module that processes silence is connected to the
// track.
extern "C" uint32_t WINAPI kelvoIsTrackProcessSilence(uint32_t track) { return isTrackProcessSilence(track); }

// ---- Dialogs and persistence ----

extern "C" void WINAPI kelvoOpenDialog(uint32_t track, uint32_t module, const char *title) {
    openDialog(track, module, title);
}
// Like kelvoOpenDialog, but with an explicit parent; the examples test finds the dialog owned by
// that window.
extern "C" void WINAPI kelvoOpenDialogParent(HWND parent, uint32_t track, uint32_t module, const char *title) {
    openDialogParent(parent, track, module, title);
}
extern "C" void WINAPI kelvoCloseDialog(uint32_t track, uint32_t module) { closeDialog(track, module); }
// The third argument is accepted for the host's sake and then dropped.
extern "C" void WINAPI kelvoOpenPreset(uint32_t track, uint32_t module, uint32_t) { openPreset(track, module); }
extern "C" uint32_t WINAPI kelvoSave(uint32_t module, const char *file, uint32_t value) {
    // The four settings exports share persist and differ only in the Persistence mode.
    return persist(Persistence::Save, module, file, value);
}
extern "C" uint32_t WINAPI kelvoLoad(uint32_t module, const char *file, uint32_t value) {
    return persist(Persistence::Load, module, file, value);
}
extern "C" uint32_t WINAPI kelvoSaveRiff(uint32_t module, const char *file, uint32_t value) {
    return persist(Persistence::SaveRiff, module, file, value);
}
extern "C" uint32_t WINAPI kelvoLoadRiff(uint32_t module, const char *file, uint32_t value) {
    return persist(Persistence::LoadRiff, module, file, value);
}
