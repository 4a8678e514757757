// Rubber-band moving and sizing, edit areas, key state and small helpers.
#include "library.h"
#include "vistel.h"

namespace vistel::win32 {

namespace {

// The high bit that GetAsyncKeyState sets while a key is down.
constexpr SHORT kKeyDown = static_cast<SHORT>(0x8000);

// Either mouse button keeps a tracking loop going.
bool mouseButtonHeld() { return ZMKState(VK_LBUTTON) || ZMKState(VK_RBUTTON); }

Point cursorIn(HWND window) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    return {p.x, p.y};
}

// A dotted XOR rectangle: drawing it twice leaves the window as it was.
void focusRect(HDC dc, const Rect &r) {
    // Normalised first, so an area dragged up or left still draws the same rectangle, and drawing
    // it again erases it.
    const RECT shown = toRECT(normalised(r));
    DrawFocusRect(dc, &shown);
}

} // namespace

} // namespace vistel::win32

using namespace vistel;
using namespace vistel::win32;

// Gives -1 while the key is down at this moment and 0 otherwise; earlier presses are not reported.
extern "C" int WINAPI ZMKState(int vkey) { return GetAsyncKeyState(vkey) & kKeyDown ? -1 : 0; }

extern "C" void WINAPI ZTrimText(LPSTR t) { trimSpaces(t); }

extern "C" void WINAPI ZStretchRect(LPRECT lpr, int xAmt, int yAmt, int wAmt, int hAmt) {
    if (!lpr)
        return;
    Rect r = toRect(*lpr);
    stretchRect(r, xAmt, yAmt, wAmt, hAmt);
    *lpr = toRECT(r);
}

extern "C" void WINAPI ZMoveBox(HWND hWnd, LPRECT rect, LPRECT clip, int MouseFlag, ZTRACKPROC proc) {
    if (!hWnd || !rect)
        return;
    BoxTracker tracker(toRect(*rect), MouseFlag ? BoxTracker::Mode::Size : BoxTracker::Mode::Move);
    if (clip) {
        // The clip is converted in place, with its two corners taken as two POINTs, and stays in
        // screen coordinates for the caller.
        ClientToScreen(hWnd, reinterpret_cast<POINT *>(&clip->left));
        ClientToScreen(hWnd, reinterpret_cast<POINT *>(&clip->right));
        ClipCursor(clip);
    }
    // Puts the cursor on the corner being tracked, so the first poll does not make the box jump.
    POINT corner{tracker.corner().x, tracker.corner().y};
    ClientToScreen(hWnd, &corner);
    SetCursorPos(corner.x, corner.y);

    HDC dc = GetDC(hWnd);
    focusRect(dc, tracker.box());
    while (mouseButtonHeld()) {
        // The cursor is read before the callback runs, so a position the callback sets takes
        // effect on the next pass.
        const Point cursor = cursorIn(hWnd);
        if (proc)
            proc(hWnd);
        const Rect shown = tracker.box();
        // Only on a change: the old rectangle is drawn again to erase it, then the new one is
        // drawn.
        if (tracker.follow(cursor)) {
            focusRect(dc, shown);
            focusRect(dc, tracker.box());
        }
    }
    // Erases the last rectangle. ClipCursor(nullptr) frees the cursor even when no clip was set.
    focusRect(dc, tracker.box());
    ReleaseDC(hWnd, dc);
    ClipCursor(nullptr);
    *rect = toRECT(tracker.box());
}

extern "C" RECT WINAPI ZDefineEditArea(HWND hWnd, LPRECT pr, ZTRACKPROC proc) {
    if (!hWnd)
        return RECT{};
    const Point start = cursorIn(hWnd);
    Rect area{start.x, start.y, start.x, start.y};
    // With no bounds, or a start outside them, the result is an empty area at the start point,
    // with no tracking or drawing.
    if (!pr || !contains(toRect(*pr), start))
        return toRECT(area);
    HDC dc = GetDC(hWnd);
    while (mouseButtonHeld()) {
        if (proc)
            proc(hWnd);
        // Erase, move the free corner to the cursor, then redraw; the start corner stays fixed.
        focusRect(dc, area);
        const Point cursor = cursorIn(hWnd);
        area.right = cursor.x;
        area.bottom = cursor.y;
        focusRect(dc, area);
    }
    focusRect(dc, area);
    // The inversion uses the normalised area, while the caller gets the area as dragged, possibly
    // with right less than left.
    const RECT inverted = toRECT(normalised(area));
    InvertRect(dc, &inverted);
    ReleaseDC(hWnd, dc);
    return toRECT(area);
}

extern "C" void WINAPI ZCancelEditArea(HWND hWnd, LPRECT pr) {
    if (!pr)
        return;
    // Normalised so that a returned area that ran up or left inverts the same pixels
    // ZDefineEditArea inverted; inverting twice restores them.
    const RECT area = toRECT(normalised(toRect(*pr)));
    if (!IsRectEmpty(&area)) {
        if (HDC dc = hWnd ? GetDC(hWnd) : nullptr) {
            InvertRect(dc, &area);
            ReleaseDC(hWnd, dc);
        }
    }
    // Emptied even when there is no window or the area is empty.
    SetRectEmpty(pr);
}
