// What the Windows tests of vistel.dll share: the library loaded as a host
// loads it, the process's GDI object count, and memory canvases whose
// pixels can be read back.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>
#include "vistel.h"

inline bool operator==(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT &r, std::ostream *os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace vistel::test {

HMODULE vistelModule();

template <typename F> F exportOf(const char *name) {
    FARPROC address = GetProcAddress(vistelModule(), name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<F>(reinterpret_cast<void *>(address));
}
// The export `name` of vistel.dll, typed after its declaration in vistel.h.
#define VISTEL(name) ::vistel::test::exportOf<decltype(&::name)>(#name)

// The shared resources loaded for a whole test program.
class LoadedResources : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(VISTEL(ZLoadCommonRes)(nullptr, nullptr)); }
    void TearDown() override { VISTEL(ZUnLoadCommonRes)(nullptr); }
};

// GDI objects of this process. Wine has no GetGuiResources count, so there
// the live entries of the process's GDI handle table are counted.
int gdiObjectCount();

// A 32-bit top-down bitmap selected into its own memory context.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = kPaper);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    static constexpr COLORREF kPaper = RGB(255, 0, 255); // a colour no primitive draws

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF pixel(int x, int y) const; // 0x00BBGGRR
    void fill(COLORREF colour);
    // The pixels of `area`, one character each from `legend`, '?' for any
    // other colour: a picture that reads like the drawing it checks.
    std::vector<std::string> picture(const RECT &area, const std::map<COLORREF, char> &legend) const;
    // True when every pixel of `area` equals the same pixel of `other`.
    bool sameAs(const Canvas &other, const RECT &area) const;

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    const uint32_t *bits_ = nullptr;
};

// A draw-item record for a canvas.
DRAWITEMSTRUCT drawItem(const Canvas &canvas, RECT item, UINT action = ODA_DRAWENTIRE, UINT state = 0,
                        HWND window = nullptr, ULONG_PTR data = 0);

// A bitmap of w x h pixels with the given colours, row by row.
HBITMAP solidBitmap(int width, int height, COLORREF colour);
HBITMAP bitmapOf(int width, int height, const std::vector<COLORREF> &pixels);
// The pixels of a bitmap, row by row from the top.
std::vector<COLORREF> pixelsOf(HBITMAP bitmap);

// The light grey of the library's pictures, and the other colours the
// primitives draw with.
constexpr COLORREF kLightGrey = VISTEL_LIGHT_GREY;
constexpr COLORREF kGrey = VISTEL_GREY;
constexpr COLORREF kDarkGrey = RGB(64, 64, 64);
constexpr COLORREF kWhite = VISTEL_WHITE;
constexpr COLORREF kBlack = VISTEL_BLACK;
constexpr COLORREF kRed = VISTEL_RED;
constexpr COLORREF kGreen = VISTEL_GREEN;

} // namespace vistel::test
