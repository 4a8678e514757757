/*
 * Implements a rotary knob window class. Each window owns a Knob state block, kept in its extra
 * window bytes from WM_NCCREATE until WM_NCDESTROY. The parent configures it with the
 * TONALIS_KNOB_* messages, which set state without notifying. Mouse drags, the wheel and keys go
 * through turn, which clamps the value, repaints and sends the parent WM_COMMAND with
 * TONALIS_KNOB_TURNED. Painting fills the control black, draws the optional face bitmap with its
 * pure-red pixels left out, then draws a mark line whose angle follows the value.
 */
#include "knob.h"
#include <algorithm>
#include <cmath>
#include "tonalis.h"

namespace {

constexpr int kPixelsForFullTurn = 128;  // drag distance that covers the whole range
constexpr int kPageDivisions = 10;       // page keys move a tenth of the range
// Screen angles grow clockwise because y points down; 135° + 270° = 405°, so the sweep ends at
// 45°.
constexpr double kStartDegrees = 135;    // the minimum points to 7:30, screen angles
constexpr double kSweepDegrees = 270;    // the maximum points to 4:30
constexpr double kPi = 3.14159265358979323846;
constexpr COLORREF kTransparentColour = RGB(255, 0, 0);

struct Knob {
    int minimum = 0;
    int maximum = 127;
    int value = 0;
    COLORREF mark = RGB(255, 255, 255);
    // Not owned: the bitmap is only selected for drawing and is never deleted here.
    HBITMAP face = nullptr;
    bool dragging = false;
    int dragStartY = 0;
    int dragStartValue = 0;
    int wheelRest = 0;  // wheel movement below one notch
};

// Null before WM_NCCREATE has stored the state.
Knob *knobOf(HWND window) { return reinterpret_cast<Knob *>(GetWindowLongPtrA(window, 0)); }

int clamp(const Knob &knob, int value) { return std::clamp(value, knob.minimum, knob.maximum); }

// A user's change: stored, drawn and told to the parent; nothing when the
// value stays.
void turn(HWND window, Knob &knob, int value) {
    value = clamp(knob, value);
    if (value == knob.value)
        return;
    knob.value = value;
    InvalidateRect(window, nullptr, FALSE);
    // Sent synchronously, so the parent reads the value already stored; lParam carries the knob
    // window.
    SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), TONALIS_KNOB_TURNED),
                 reinterpret_cast<LPARAM>(window));
}

// The face with its red parts left out, through a monochrome mask.
void drawFace(HDC dc, const RECT &area, HBITMAP face) {
    BITMAP info{};
    if (!face || !GetObjectA(face, sizeof info, &info))
        return;
    HDC source = CreateCompatibleDC(dc);
    HDC maskDc = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    HGDIOBJ oldSource = SelectObject(source, face);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    // With the background colour set to red, the colour-to-monochrome copy gives white for red
    // pixels and black for all others.
    SetBkColor(source, kTransparentColour);
    BitBlt(maskDc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY); // red -> white
    const int width = area.right - area.left, height = area.bottom - area.top;
    SetStretchBltMode(dc, COLORONCOLOR);
    // XOR, then AND with the mask, then XOR again. Where the mask is white the two XORs cancel and
    // the black background stays; where it is black the result is the face pixel.
    StretchBlt(dc, area.left, area.top, width, height, source, 0, 0, info.bmWidth, info.bmHeight, SRCINVERT);
    StretchBlt(dc, area.left, area.top, width, height, maskDc, 0, 0, info.bmWidth, info.bmHeight, SRCAND);
    StretchBlt(dc, area.left, area.top, width, height, source, 0, 0, info.bmWidth, info.bmHeight, SRCINVERT);
    SelectObject(maskDc, oldMask);
    SelectObject(source, oldSource);
    DeleteObject(mask);
    DeleteDC(maskDc);
    DeleteDC(source);
}

void paint(HWND window, const Knob &knob) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    drawFace(dc, area, knob.face);
    // span falls back to 1 for an empty range, which keeps the mark at the start angle. Example:
    // range 0–127 with value 127 gives 135 + 270 = 405°, pointing to the lower right.
    const double span = knob.maximum > knob.minimum ? knob.maximum - knob.minimum : 1;
    const double degrees = kStartDegrees + kSweepDegrees * (knob.value - knob.minimum) / span;
    const double radians = degrees * kPi / 180;
    const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
    // The mark runs from 30% of the radius out to its full length, which stops 2 pixels inside
    // half the smaller side.
    const int radius = std::min(area.right - area.left, area.bottom - area.top) / 2 - 2;
    HPEN pen = CreatePen(PS_SOLID, 2, knob.mark);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, cx + static_cast<int>(std::lround(radius * 0.3 * std::cos(radians))),
             cy + static_cast<int>(std::lround(radius * 0.3 * std::sin(radians))), nullptr);
    LineTo(dc, cx + static_cast<int>(std::lround(radius * std::cos(radians))),
           cy + static_cast<int>(std::lround(radius * std::sin(radians))));
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    if (GetFocus() == window)
        DrawFocusRect(dc, &area);
    EndPaint(window, &ps);
}

void keyDown(HWND window, Knob &knob, WPARAM key) {
    // At least 1: a range of 0–127 gives a page of 12, and a range of 0–5 a page of 1.
    const int page = std::max(1, (knob.maximum - knob.minimum) / kPageDivisions);
    switch (key) {
    case VK_UP:
    case VK_RIGHT:
        turn(window, knob, knob.value + 1);
        break;
    case VK_DOWN:
    case VK_LEFT:
        turn(window, knob, knob.value - 1);
        break;
    case VK_PRIOR:
        turn(window, knob, knob.value + page);
        break;
    case VK_NEXT:
        turn(window, knob, knob.value - page);
        break;
    case VK_HOME:
        turn(window, knob, knob.minimum);
        break;
    case VK_END:
        turn(window, knob, knob.maximum);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK knobProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // knob is read before the first switch, so WM_NCCREATE, finding no state yet, still goes on to
    // DefWindowProcA.
    Knob *knob = knobOf(window);
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(new Knob));
        break;
    case WM_NCDESTROY:
        delete knob;
        SetWindowLongPtrA(window, 0, 0);
        break;
    default:
        break;
    }
    if (!knob)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case TONALIS_KNOB_SET_RANGE:
        // The range arrives as two unsigned 16-bit words of lParam. A maximum below the minimum is
        // raised to it, and the current value is clamped again.
        knob->minimum = LOWORD(lParam);
        knob->maximum = std::max<int>(knob->minimum, HIWORD(lParam));
        knob->value = clamp(*knob, knob->value);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case TONALIS_KNOB_SET_VALUE:
        // Unlike turn, setting the value from the parent clamps it but sends no notification.
        knob->value = clamp(*knob, static_cast<int>(lParam));
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case TONALIS_KNOB_GET_VALUE:
        return knob->value;
    case TONALIS_KNOB_SET_MARK_COLOUR:
        knob->mark = static_cast<COLORREF>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case TONALIS_KNOB_SET_FACE:
        knob->face = reinterpret_cast<HBITMAP>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Lets arrow keys reach WM_KEYDOWN inside dialogs instead of moving the focus.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        SetCapture(window);
        knob->dragging = true;
        // Read as signed 16-bit, so positions above the window, which can be reported during
        // capture, come out negative.
        knob->dragStartY = static_cast<int16_t>(HIWORD(lParam));
        knob->dragStartValue = knob->value;
        return 0;
    case WM_MOUSEMOVE:
        if (knob->dragging) {
            const int moved = knob->dragStartY - static_cast<int16_t>(HIWORD(lParam)); // up turns up
            const int span = knob->maximum - knob->minimum;
            // The distance is measured from where the drag started rather than from the last move,
            // so rounding does not accumulate.
            turn(window, *knob, knob->dragStartValue + MulDiv(moved, span, kPixelsForFullTurn));
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (knob->dragging) {
            knob->dragging = false;
            // On WM_CAPTURECHANGED the capture is already gone, so only the button release calls
            // ReleaseCapture.
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
        }
        return 0;
    case WM_MOUSEWHEEL:
        // Partial notches accumulate: two moves of 60 turn one step on the second and leave 0.
        // Division truncates toward zero, so a downward remainder stays negative.
        knob->wheelRest += static_cast<int16_t>(HIWORD(wParam));
        turn(window, *knob, knob->value + knob->wheelRest / WHEEL_DELTA);
        knob->wheelRest %= WHEEL_DELTA;
        return 0;
    case WM_KEYDOWN:
        keyDown(window, *knob, wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Repainted so the focus rectangle appears or disappears.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting covers the whole control
    case WM_PAINT:
        paint(window, *knob);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

bool registerKnobClass(HINSTANCE instance) {
    WNDCLASSA knobClass{};
    // CS_GLOBALCLASS makes the class usable by windows of any module in the process.
    knobClass.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    knobClass.lpfnWndProc = knobProc;
    // Room for the one Knob pointer stored at offset 0.
    knobClass.cbWndExtra = sizeof(Knob *);
    knobClass.hInstance = instance;
    knobClass.hCursor = LoadCursorA(nullptr, IDC_HAND);
    knobClass.lpszClassName = kKnobClass;
    // A class that is already registered counts as success.
    return RegisterClassA(&knobClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
