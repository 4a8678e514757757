// Frames, the metal texture, screws, boxes by identifier and stretched bitmaps.
#include "library.h"
#include "vistel.h"

namespace vistel::win32 {

// Selects anything only when a shared palette exists. The target context gets it as a foreground
// palette and realises it. The memory context gets it as a background palette (TRUE), so bitmaps
// copied from there map through the same colours. The previous palettes are kept for the
// destructor. With no palette, both stay null and the destructor restores nothing.
PaletteSelection::PaletteSelection(HDC dc) : dc_(dc) {
    if (HPALETTE palette = sharedPalette()) {
        previous_ = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
        previousInMemory_ = SelectPalette(memoryDC(), palette, TRUE);
    }
}

// Puts back whichever palettes the constructor replaced, in each of the two contexts.
PaletteSelection::~PaletteSelection() {
    if (previous_)
        SelectPalette(dc_, previous_, FALSE);
    if (previousInMemory_)
        SelectPalette(memoryDC(), previousInMemory_, TRUE);
}

void fillWith(HDC dc, const RECT &r, HBRUSH brush) { FillRect(dc, &r, brush); }

namespace {

// Draws two segments, from start to corner and from corner to end, in the stock white pen. It then
// reselects the caller's pen so the context is left as it was.
void whiteLine(HDC dc, const Polyline &line) {
    HGDIOBJ previous = SelectObject(dc, stock().whitePen);
    MoveToEx(dc, line.start.x, line.start.y, nullptr);
    LineTo(dc, line.corner.x, line.corner.y);
    LineTo(dc, line.end.x, line.end.y);
    SelectObject(dc, previous);
}

} // namespace

// A one-pixel grey outline, then the white highlight that sunkenHighlight places along the
// rectangle.
void sunkenFrame(HDC dc, const RECT &r) {
    FrameRect(dc, &r, stock().grey);
    whiteLine(dc, sunkenHighlight(toRect(r)));
}

// Each ring draws a grey outline and its highlight, then pulls r in by one pixel on every side.
// The caller's rectangle ends inset by kRaisedRings pixels.
void raisedFrame(HDC dc, RECT &r) {
    for (int ring = 0; ring < kRaisedRings; ++ring) {
        FrameRect(dc, &r, stock().grey);
        whiteLine(dc, raisedHighlight(toRect(r)));
        InflateRect(&r, -1, -1);
    }
}

// Tiles the texture bitmap over the rectangle from the tile origins. It returns without drawing if
// there is no memory context, no texture, or no size for it.
void metalFill(HDC dc, const RECT &r) {
    HBITMAP texture = static_cast<HBITMAP>(resources().texture());
    BITMAP size;
    if (!memoryDC() || !texture || !GetObjectA(texture, sizeof size, &size))
        return;
    // An exception from the tiling step ends the fill with 0 instead of leaving the library. The
    // palette selection is released inside the body either way.
    guarded(0, [&] {
        PaletteSelection palette(dc);
        HGDIOBJ previous = SelectObject(memoryDC(), texture);
        for (const Point &tile : tileOrigins(toRect(r), size.bmWidth, size.bmHeight))
            BitBlt(dc, tile.x, tile.y, size.bmWidth, size.bmHeight, memoryDC(), 0, 0, SRCCOPY);
        SelectObject(memoryDC(), previous);
        return 0;
    });
}

// Screw i uses bitmap kFirstScrewBitmap + i at origins[i], and a missing bitmap skips only that
// screw. Opaque screws go through ZDrawBitmap with an x, y, width, height rectangle. The others
// are drawn with light grey transparent.
void drawScrews(HDC dc, const RECT &r, bool opaque) {
    const auto origins = screwOrigins(toRect(r));
    for (int i = 0; i < kScrews; ++i) {
        HBITMAP screw = static_cast<HBITMAP>(resources().bitmap(kFirstScrewBitmap + i));
        if (!screw)
            continue;
        const Point at = origins[i];
        if (opaque)
            ZDrawBitmap(screw, dc, RECT{at.x, at.y, kScrewSize, kScrewSize});
        else
            ZDrawTransBmp(dc, screw, static_cast<SHORT>(at.x), static_cast<SHORT>(at.y), VISTEL_LIGHT_GREY);
    }
}

// The red brush is made and deleted on each call. If it cannot be made, no frame is drawn.
void focusSquare(HDC dc, const RECT &r) {
    if (HBRUSH red = CreateSolidBrush(VISTEL_RED)) {
        FrameRect(dc, &r, red);
        DeleteObject(red);
    }
}

namespace {

// Black, then the library bitmap named by the identifier with light grey
// transparent, or light grey when there is none.
void libraryPicture(HDC dc, const RECT &r, WPARAM id) {
    fillWith(dc, r, stock().black);
    // Identifiers above kLastResourceId are not looked up, so they take the light grey fallback.
    HBITMAP picture =
        id <= kLastResourceId ? loadDib(instance(), MAKEINTRESOURCEA(id), sharedPalette()) : nullptr;
    if (!picture) {
        fillWith(dc, r, stock().lightGrey);
        return;
    }
    // Drawn at the context's origin, not at r's corner. Callers shift the viewport to place it.
    ZDrawTransBmp(dc, picture, 0, 0, VISTEL_LIGHT_GREY);
    DeleteObject(picture);
}

// Fill first, then border, then screws. r is a copy, so raisedFrame's shrinking stays local and
// the screws land inside the rings.
void drawPlan(HDC dc, RECT r, const BoxPlan &plan, WPARAM id) {
    switch (plan.fill) {
    case BoxFill::None: break;
    case BoxFill::Metal: metalFill(dc, r); break;
    case BoxFill::LightGrey: fillWith(dc, r, stock().lightGrey); break;
    case BoxFill::Black: fillWith(dc, r, stock().black); break;
    case BoxFill::LibraryBitmap: libraryPicture(dc, r, id); break;
    }
    if (plan.border == BoxBorder::Sunken)
        sunkenFrame(dc, r);
    else if (plan.border == BoxBorder::Raised)
        raisedFrame(dc, r); // screws then go inside the frame
    if (plan.screws != BoxScrews::None)
        drawScrews(dc, r, plan.screws == BoxScrews::Opaque);
}

} // namespace

} // namespace vistel::win32

using namespace vistel;
using namespace vistel::win32;

// r carries x, y, width and height, not two corners, because right and bottom go to StretchBlt as
// the destination size. For example, {5, 6, 16, 16} stretches the whole bitmap to 16 by 16 at (5,
// 6).
extern "C" void WINAPI ZDrawBitmap(HBITMAP hBmp, HDC dc, RECT r) {
    BITMAP size;
    if (!memoryDC() || !dc || !hBmp || !GetObjectA(hBmp, sizeof size, &size))
        return;
    PaletteSelection palette(dc);
    // A failed selection returns null, and then nothing is copied.
    if (HGDIOBJ previous = SelectObject(memoryDC(), hBmp)) {
        StretchBlt(dc, r.left, r.top, r.right, r.bottom, memoryDC(), 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        SelectObject(memoryDC(), previous);
    }
}

// Fills with the caller's brush, then draws the sunken frame over the same rectangle.
extern "C" void WINAPI ZFrame(HDC dc, LPRECT pr, HBRUSH hBr) {
    if (!dc || !pr)
        return;
    FillRect(dc, pr, hBr);
    sunkenFrame(dc, *pr);
}

// Same drawing as ZBox, but the plan comes from fillPlan. wParam also serves as the resource
// identifier when the plan asks for a library bitmap.
extern "C" void WINAPI ZFillRectDeg(HDC dc, LPRECT pr, WPARAM wParam) {
    if (dc && pr)
        drawPlan(dc, *pr, fillPlan(static_cast<uint32_t>(wParam)), wParam);
}

// Frame type 1 gives the raised frame and every other value gives the sunken one. The raised frame
// shrinks the caller's rcItem in place.
extern "C" void WINAPI ZFrame3DDegDis(LPDRAWITEMSTRUCT lpDis, int, int iFrameType) {
    if (!lpDis)
        return;
    metalFill(lpDis->hDC, lpDis->rcItem);
    if (iFrameType == 1)
        raisedFrame(lpDis->hDC, lpDis->rcItem);
    else
        sunkenFrame(lpDis->hDC, lpDis->rcItem);
}

// Only full redraws are handled. Any other item action, or a null structure, returns FALSE with
// nothing drawn.
extern "C" BOOL WINAPI ZBox(WPARAM wParam, LPARAM lParam) {
    const auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
    if (!dis || dis->itemAction != ODA_DRAWENTIRE)
        return FALSE;
    drawPlan(dis->hDC, dis->rcItem, boxPlan(static_cast<uint32_t>(wParam)), wParam);
    return TRUE;
}
