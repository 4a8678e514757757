// Library start-up and shutdown: the envelope class, the shared SysEx
// block and the black brush; the resource strings and message boxes.
#include <windows.h>
#include "library_state.h"
#include "module.h"
#include "platform.h"
#include "sender.h"

namespace tonalis {
namespace {

constexpr const char *kEnvelopeClass = "gmgsxgenv";
constexpr int kEnvelopeExtraBytes = 4; // the control's state pointer
constexpr int kStringLength = 256;

HINSTANCE theInstance = nullptr;
HGLOBAL sysExMemory = nullptr;
HBRUSH blackBrush_ = nullptr;

bool registerEnvelopeClass() {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = EnvWndProc;
    windowClass.cbWndExtra = kEnvelopeExtraBytes;
    windowClass.hInstance = theInstance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kEnvelopeClass;
    return RegisterClassA(&windowClass) != 0;
}

// 128 bytes of movable, zero-filled, shareable memory, locked for the
// library's lifetime.
bool allocateSysExBlock() {
    sysExMemory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, sizeof(SysExBlock));
    auto *block = sysExMemory ? static_cast<SysExBlock *>(GlobalLock(sysExMemory)) : nullptr;
    if (!block) {
        if (sysExMemory)
            GlobalFree(sysExMemory);
        sysExMemory = nullptr;
        return false;
    }
    installSysExBlock(block);
    return true;
}

// Freed once the driver has given the header back; a block the driver
// still holds is left allocated rather than written to after freeing.
void freeSysExBlock() {
    const bool released = releaseSysEx();
    installSysExBlock(nullptr);
    if (sysExMemory && released) {
        GlobalUnlock(sysExMemory);
        GlobalFree(sysExMemory);
    }
    sysExMemory = nullptr;
}

// Process attach. On failure "Not Enough Memory !" is shown with no owner
// and no caption, and nothing registered or allocated is left behind, so
// that a later load can succeed.
bool startUp(HINSTANCE module) {
    theInstance = module;
    installWin32Platform();
    resetState();
    const bool registered = registerEnvelopeClass();
    if (!registered || !allocateSysExBlock()) {
        if (registered)
            UnregisterClassA(kEnvelopeClass, theInstance);
        MessageBoxA(nullptr, resourceString(kNotEnoughMemoryText).c_str(), nullptr, MB_OK);
        return false;
    }
    blackBrush_ = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    return true;
}

// Process detach by FreeLibrary. The class goes too: a class left behind
// would point into the unloaded code and make the next load fail.
void shutDown() {
    deleteBitmaps();
    freeSysExBlock();
    UnregisterClassA(kEnvelopeClass, theInstance);
}

} // namespace

HINSTANCE instance() { return theInstance; }
HBRUSH blackBrush() { return blackBrush_; }

std::string resourceString(UINT id) {
    char text[kStringLength] = "";
    LoadStringA(theInstance, id, text, kStringLength);
    return text;
}

void showMessage(const EditorRecord &record, UINT textId) {
    MessageBoxA(static_cast<HWND>(record.hostWindow), resourceString(textId).c_str(), record.caption, MB_OK);
}

} // namespace tonalis

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        return tonalis::startUp(module) ? TRUE : FALSE;
    case DLL_PROCESS_DETACH:
        // At process exit the system takes everything back itself.
        if (!reserved)
            tonalis::shutDown();
        return TRUE;
    default:
        return TRUE;
    }
}
