// The on-screen keyboard's window class. Registered with the shared
// resources; its window procedure is the default one until the control's
// drawing and mouse handling are part of the library.
#include "library.h"
#include "midikeyb.h"

namespace vistel::win32 {

bool registerKeyboardClass(HINSTANCE module) {
    WNDCLASSA wc{};
    if (GetClassInfoA(module, MIDIKEYB_CLASS, &wc))
        return true; // registered once per process
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    wc.lpfnWndProc = midiKeyBProc;
    wc.cbWndExtra = MKB_EXTRA_BYTES;
    wc.hInstance = module;
    wc.hCursor = LoadCursorA(module, "KBRDCURS");
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = MIDIKEYB_CLASS;
    return RegisterClassA(&wc) != 0;
}

} // namespace vistel::win32

extern "C" LRESULT WINAPI midiKeyBProc(HWND hWnd, UINT wMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, wMsg, wParam, lParam);
}
