// What the binding's files share: the module, the stock objects, the shared
// resources and the frame and bitmap drawing that several primitives use.
#pragma once
#include <windows.h>
#include "geometry.h"
#include "resources.h"

namespace vistel::win32 {

HINSTANCE instance();

// The stock objects, fetched when the library is attached.
struct StockObjects {
    HBRUSH lightGrey, black, white, darkGrey, grey, null;
    HPEN whitePen;
};
const StockObjects &stock();

SharedResources &resources();
inline HDC memoryDC() { return static_cast<HDC>(resources().memoryDC()); }
inline HPALETTE sharedPalette() { return static_cast<HPALETTE>(resources().palette()); }

// Loads a bitmap resource against a palette (null: the ordinary way).
HBITMAP loadDib(HINSTANCE module, LPCSTR name, HPALETTE palette);

inline RECT toRECT(const Rect &r) { return {r.left, r.top, r.right, r.bottom}; }
inline Rect toRect(const RECT &r) { return {r.left, r.top, r.right, r.bottom}; }
// x, y, width, height of a rectangle, in a RECT's fields (for ZDrawBitmap).
inline RECT placement(const RECT &r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The shared palette selected into a context (foreground, realised) and
// into the memory context (background) for as long as this lives.
class PaletteSelection {
public:
    explicit PaletteSelection(HDC dc);
    ~PaletteSelection();
    PaletteSelection(const PaletteSelection &) = delete;
    PaletteSelection &operator=(const PaletteSelection &) = delete;

private:
    HDC dc_;
    HPALETTE previous_ = nullptr, previousInMemory_ = nullptr;
};

void sunkenFrame(HDC dc, const RECT &r);   // Frame
void raisedFrame(HDC dc, RECT &r);         // LargeFrameOut: r ends 2 pixels smaller
void metalFill(HDC dc, const RECT &r);     // FrameMetal
void drawScrews(HDC dc, const RECT &r, bool opaque);
void focusSquare(HDC dc, const RECT &r);   // ZFocusSquare: 1-pixel red frame
void fillWith(HDC dc, const RECT &r, HBRUSH brush);

// Runs an export's body so that no exception leaves the library.
template <typename Result, typename Body> Result guarded(Result failure, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

} // namespace vistel::win32
