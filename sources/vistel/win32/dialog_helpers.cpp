// Helpers the host also uses in its own dialogs: centring, child
// positions, control colours.
#include "library.h"
#include "vistel.h"

using namespace vistel;
using namespace vistel::win32;

// The window keeps its size and is centred on the screen, with the caption height added to y: a
// 251 x 131 box on 1280 x 1024 with a 19-pixel caption goes to (514, 465); if the rectangle cannot
// be read the window stays put.
extern "C" void WINAPI ZDlgCenter(HWND hWnd) {
    RECT r;
    if (!GetWindowRect(hWnd, &r))
        return;
    const Point at = centredPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), r.right - r.left,
                                     r.bottom - r.top, GetSystemMetrics(SM_CYCAPTION));
    SetWindowPos(hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

extern "C" void WINAPI ZGetChildWindowPos(HWND p, HWND c, LPRECT r) {
    if (!r || !GetWindowRect(c, r))
        return;
    // RECT's left/top and right/bottom pairs are laid out like two POINTs, so each corner is
    // converted from screen to parent client coordinates in turn.
    ScreenToClient(p, reinterpret_cast<POINT *>(&r->left));
    ScreenToClient(p, reinterpret_cast<POINT *>(&r->right));
}

// lParam carries the WM_CTLCOLOR message code rather than the control, as the alert procedure
// passes it; buttons and statics get a transparent text background, and any other code returns no
// brush.
extern "C" HBRUSH WINAPI ZCtlColor(WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    switch (static_cast<UINT>(lParam)) {
    case WM_CTLCOLORBTN:
        SetBkMode(dc, TRANSPARENT);
        return stock().lightGrey;
    case WM_CTLCOLORDLG:
        return stock().lightGrey;
    case WM_CTLCOLORSTATIC:
        SetBkMode(dc, TRANSPARENT);
        return stock().null;
    default:
        return nullptr;
    }
}
