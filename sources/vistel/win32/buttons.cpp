// Label texts, the standard push button and the bitmap buttons.
#include <cstring>
#include "library.h"
#include "vistel.h"

namespace vistel::win32 {

namespace {

constexpr size_t kLabelBuffer = 128; // a selectable text is cut to 127 characters
constexpr int kButtonTextBuffer = 32; // a button label is cut to 31 characters
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// A null lParam gives a null pointer, which every caller checks before using it.
const DRAWITEMSTRUCT *drawItem(LPARAM lParam) { return reinterpret_cast<const DRAWITEMSTRUCT *>(lParam); }

// The stretched picture on the whole item; the grey-out draws nothing.
void picture(HBITMAP bitmap, const DRAWITEMSTRUCT &dis) { ZDrawBitmap(bitmap, dis.hDC, placement(dis.rcItem)); }

// Draws the focus square only while the item has focus.
void focusMark(const DRAWITEMSTRUCT &dis) {
    if (dis.itemState & ODS_FOCUS)
        focusSquare(dis.hDC, dis.rcItem);
}

// The three actions of the single and double bitmap buttons.
template <typename DrawEntire> BOOL bitmapButton(const DRAWITEMSTRUCT *dis, DrawEntire drawEntire) {
    if (!dis)
        return FALSE;
    // On ODA_SELECT a press draws a frame inside a copy of the item rectangle, because
    // ZButtonPress shrinks the rectangle it is given; a release redraws the whole item to remove
    // that frame.
    switch (dis->itemAction) {
    case ODA_DRAWENTIRE: drawEntire(); return TRUE;
    case ODA_SELECT:
        if (dis->itemState & ODS_SELECTED) {
            RECT r = dis->rcItem;
            ZButtonPress(dis->hwndItem, dis->hDC, &r);
        } else {
            drawEntire();
        }
        return TRUE;
    case ODA_FOCUS: focusSquare(dis->hDC, dis->rcItem); return TRUE; // gained or lost alike
    default: return FALSE;
    }
}

} // namespace

} // namespace vistel::win32

using namespace vistel;
using namespace vistel::win32;

extern "C" void WINAPI ZSelectableTextQuick(HWND hWnd, LPCSTR text, COLORREF tColBck, COLORREF tColTxt) {
    // A missing window or text gives no context, and nothing is drawn.
    HDC dc = hWnd && text ? GetDC(hWnd) : nullptr;
    if (!dc)
        return;
    RECT client;
    GetClientRect(hWnd, &client);
    const COLORREF background = SetBkColor(dc, tColBck);
    // The window that has the focus is drawn in red whatever tColTxt says.
    const COLORREF foreground = SetTextColor(dc, GetFocus() == hWnd ? VISTEL_RED : tColTxt);
    // The opaque mode fills behind the text with tColBck, so new text covers what was drawn there
    // before.
    const int mode = SetBkMode(dc, OPAQUE);
    HFONT digits = static_cast<HFONT>(resources().digitFont());
    // The digit font is used only once it is loaded; otherwise the context's current font draws
    // the text.
    HGDIOBJ font = digits ? SelectObject(dc, digits) : nullptr;
    DrawTextA(dc, text, -1, &client, kCentredLine);
    if (font)
        SelectObject(dc, font);
    // Mode, colours and font go back to their earlier values before the context is released.
    SetBkMode(dc, mode);
    SetTextColor(dc, foreground);
    SetBkColor(dc, background);
    ReleaseDC(hWnd, dc);
}

extern "C" BOOL WINAPI ZSelectableText(LPCSTR text, LPARAM lParam, HBRUSH hBr, COLORREF tCol) {
    const DRAWITEMSTRUCT *dis = drawItem(lParam);
    if (!dis)
        return FALSE;
    RECT item = dis->rcItem;
    ZFrame(dis->hDC, &item, hBr);
    // The label starts empty so null text draws nothing; strncat copies at most 127 characters and
    // always terminates, and the trim keeps outer spaces from shifting the centred text.
    char label[kLabelBuffer] = "";
    if (text)
        std::strncat(label, text, kLabelBuffer - 1);
    trimSpaces(label);
    const int mode = SetBkMode(dis->hDC, TRANSPARENT);
    // Focus is compared with the item's own window, so a missing window never counts as focused.
    const bool focused = dis->hwndItem && GetFocus() == dis->hwndItem;
    const COLORREF colour = SetTextColor(dis->hDC, focused ? VISTEL_RED : tCol);
    DrawTextA(dis->hDC, label, -1, &item, kCentredLine);
    SetTextColor(dis->hDC, colour);
    SetBkMode(dis->hDC, mode);
    return TRUE;
}

extern "C" BOOL WINAPI ZStdButton(LPDRAWITEMSTRUCT lpDis) {
    if (!lpDis)
        return FALSE;
    HDC dc = lpDis->hDC;
    RECT item = lpDis->rcItem;
    ZFrame(dc, &item, stock().black);

    // itemData chooses the ring colour and the selected state decides whether the raised strips
    // are drawn.
    const StdButtonLayout layout = stdButtonLayout(toRect(item), static_cast<uint32_t>(lpDis->itemData),
                                                   lpDis->itemState & ODS_SELECTED);
    if (layout.rings != RingColour::None) {
        // A ring brush is made for each paint and deleted after both frames; if it cannot be
        // created the rings are skipped and the rest still draws.
        if (HBRUSH ring = CreateSolidBrush(layout.rings == RingColour::Red ? VISTEL_RED : VISTEL_GREEN)) {
            for (const Rect &frame : layout.ringFrames) {
                const RECT r = toRECT(frame);
                FrameRect(dc, &r, ring);
            }
            DeleteObject(ring);
        }
    }
    fillWith(dc, toRECT(layout.face), stock().lightGrey);
    // Unpressed, a dark bottom strip and white top strip give the raised look; pressed, the face
    // stays flat grey.
    if (layout.raisedStrips) {
        fillWith(dc, toRECT(layout.bottomStrip), stock().darkGrey);
        fillWith(dc, toRECT(layout.topStrip), stock().white);
    }

    char text[kButtonTextBuffer];
    // The label is cut to 31 characters and upper-cased in place; an empty label draws no text at
    // all.
    if (GetWindowTextA(lpDis->hwndItem, text, kButtonTextBuffer) > 0) {
        CharUpperA(text);
        // The small font is put back afterwards, so that no context still
        // holds it when the last unload deletes it.
        HFONT small = static_cast<HFONT>(resources().smallFont());
        HGDIOBJ font = small ? SelectObject(dc, small) : nullptr;
        const int mode = SetBkMode(dc, TRANSPARENT);
        // Disabled wins over focused: grey, else red when focused, else black.
        const COLORREF colour = SetTextColor(dc, lpDis->itemState & ODS_DISABLED ? VISTEL_GREY
                                                 : lpDis->itemState & ODS_FOCUS  ? VISTEL_RED
                                                                                 : VISTEL_BLACK);
        DrawTextA(dc, text, -1, &item, kCentredLine);
        SetTextColor(dc, colour);
        SetBkMode(dc, mode);
        if (font)
            SelectObject(dc, font);
    }
    return TRUE;
}

extern "C" BOOL WINAPI ZSingleBitmap(HBITMAP hBmp, LPARAM lParam) {
    const DRAWITEMSTRUCT *dis = drawItem(lParam);
    // A single bitmap button draws its picture and, when focused, the focus square.
    return bitmapButton(dis, [&] {
        picture(hBmp, *dis);
        focusMark(*dis);
    });
}

extern "C" BOOL WINAPI ZDoubleBitmap(HBITMAP hBmpOff, HBITMAP hBmpOn, LPARAM lParam, BOOL sw) {
    const DRAWITEMSTRUCT *dis = drawItem(lParam);
    return bitmapButton(dis, [&] {
        // sw asks for the "on" state: its own picture when one is given, otherwise the "off"
        // picture inverted, which then takes the place of the focus mark.
        picture(sw && hBmpOn ? hBmpOn : hBmpOff, *dis);
        if (sw && !hBmpOn)
            InvertRect(dis->hDC, &dis->rcItem); // "on" without its own picture
        else
            focusMark(*dis);
    });
}

extern "C" BOOL WINAPI ZDoubleRealBitmap(HBITMAP hBmpUp, HBITMAP hBmpDn, LPARAM lParam) {
    const DRAWITEMSTRUCT *dis = drawItem(lParam);
    if (!dis)
        return FALSE;
    // Unlike the buttons above, these redraw fully for every item action, picking the picture from
    // the selected state.
    picture(dis->itemState & ODS_SELECTED ? hBmpDn : hBmpUp, *dis);
    focusMark(*dis);
    return TRUE;
}

extern "C" BOOL WINAPI ZTripleRealBitmap(HBITMAP hBmpUp, HBITMAP hBmpDn, HBITMAP hBmpSel, LPARAM lParam, BOOL sw) {
    const DRAWITEMSTRUCT *dis = drawItem(lParam);
    if (!dis)
        return FALSE;
    // Selected shows the down picture; otherwise sw picks the selected-state picture over the up
    // one.
    picture(dis->itemState & ODS_SELECTED ? hBmpDn : sw ? hBmpSel : hBmpUp, *dis);
    focusMark(*dis);
    return TRUE;
}

extern "C" void WINAPI ZButtonPress(HWND hWnd, HDC dc, LPRECT lpr) {
    RECT client;
    HDC target = dc;
    // Without a context the window's own context and client rectangle are used; with a context the
    // caller must pass a rectangle, or nothing is drawn.
    if (!dc) {
        if (!hWnd || !(target = GetDC(hWnd)))
            return;
        GetClientRect(hWnd, &client);
        lpr = &client;
    } else if (!lpr) {
        return;
    }
    // The rectangle is moved 1 pixel inward on every side, in place, so a caller that passes its
    // own rectangle sees it shrink.
    ZStretchRect(lpr, 1, 1, -1, -1);
    FrameRect(target, lpr, stock().black);
    // Only a context fetched here is released; a caller's context stays open.
    if (!dc)
        ReleaseDC(hWnd, target);
}
