// The drawing primitives' pixels, read back from memory bitmaps.
#include <algorithm>
#include <functional>
#include "vistel_test.h"

namespace vistel::test {
namespace {

// Every test here draws with the shared resources loaded.
const auto *const loaded = ::testing::AddGlobalTestEnvironment(new LoadedResources);

// Maps each expected colour to the character used in the picture strings below. Lookups with at()
// throw std::out_of_range for a colour that is not listed.
const std::map<COLORREF, char> kLegend = {{Canvas::kPaper, '.'}, {kGrey, 'G'},  {kWhite, 'W'}, {kBlack, 'K'},
                                          {kLightGrey, 'L'},     {kDarkGrey, 'D'}, {kRed, 'R'},   {kGreen, 'N'},
                                          {RGB(0, 0, 255), 'B'}};

// The texture as the library draws it, tiled from (0, 0) of a canvas.
class Texture {
public:
    // bitmap_ is declared before pixels_, so it is initialised first; pixelsOf needs the loaded
    // bitmap.
    Texture() : bitmap_(VISTEL(ZLoadDIB)(vistelModule(), MAKEINTRESOURCEA(VISTEL_TEXTURE_RESOURCE))), pixels_(pixelsOf(bitmap_)) {
        BITMAP size{};
        // Only the dimensions are read from the BITMAP header; the pixel data comes from pixels_.
        GetObjectA(bitmap_, sizeof size, &size);
        width_ = size.bmWidth;
        height_ = size.bmHeight;
    }
    ~Texture() { DeleteObject(bitmap_); }
    int width() const { return width_; }
    int height() const { return height_; }
    // The texture pixel at (x, y) of an area whose tiles start at (left, top).
    COLORREF at(int x, int y, int left, int top) const {
        // Offsets from the tile origin wrap by the texture size. With a 56-wide texture and left
        // 3, x = 60 gives (60 - 3) % 56 = 1, the second column of the second tile.
        return pixels_[((y - top) % height_) * width_ + (x - left) % width_];
    }

private:
    HBITMAP bitmap_;
    std::vector<COLORREF> pixels_;
    int width_ = 0, height_ = 0;
};

// The 11 x 11 picture includes one column and one row past the 10 x 10 rectangle. That margin
// stays paper, so nothing is drawn outside the rectangle. The top and left edges are grey, the
// bottom and right edges white, and the brush fills only the 8 x 8 inside.
TEST(Frames, SunkenFrameOfTenByTen) {
    Canvas canvas(12, 12);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{0, 0, 10, 10};
    VISTEL(ZFrame)(canvas.dc(), &r, blue);
    DeleteObject(blue);
    EXPECT_EQ(canvas.picture({0, 0, 11, 11}, kLegend), (std::vector<std::string>{
                                                           "GGGGGGGGGW.",
                                                           "GBBBBBBBBW.",
                                                           "GBBBBBBBBW.",
                                                           "GBBBBBBBBW.",
                                                           "GBBBBBBBBW.",
                                                           "GBBBBBBBBW.",
                                                           "GBBBBBBBBW.",
                                                           "GBBBBBBBBW.",
                                                           "GBBBBBBBBW.",
                                                           "GWWWWWWWWW.",
                                                           "...........",
                                                       }));
}

TEST(Frames, RaisedFrameShrinksTheItemByTwoAndSunkenLeavesIt) {
    Texture texture;
    Canvas canvas(12, 10);
    // The record covers 0..8 on both axes, so the inner 4 x 4 left after two rings is 2..6.
    DRAWITEMSTRUCT raised = drawItem(canvas, {0, 0, 8, 8});
    VISTEL(ZFrame3DDegDis)(&raised, 0, 1);
    EXPECT_EQ(raised.rcItem, (RECT{2, 2, 6, 6}));
    // The picture is taken before the texture check. The texture's own colours are compared
    // against Texture instead, so those cells are blanked to '.' and the comparison covers only
    // the two rings.
    std::vector<std::string> rings = canvas.picture({0, 0, 8, 8}, kLegend);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) {
            EXPECT_EQ(canvas.pixel(x, y), texture.at(x, y, 0, 0)) << x << "," << y;
            rings[y][x] = '.';
        }
    EXPECT_EQ(rings, (std::vector<std::string>{
                         "WWWWWWWW",
                         "WWWWWWWG",
                         "WW....GG",
                         "WW....GG",
                         "WW....GG",
                         "WW....GG",
                         "WWGGGGGG",
                         "WGGGGGGG",
                     }));

    // This draws over the raised frame on the same canvas. Only the outermost ring changes
    // colours, and (1, 1) shows texture again, so a sunken frame is one pixel wide and keeps
    // rcItem.
    DRAWITEMSTRUCT sunken = drawItem(canvas, {0, 0, 8, 8});
    VISTEL(ZFrame3DDegDis)(&sunken, 1, 0);
    EXPECT_EQ(sunken.rcItem, (RECT{0, 0, 8, 8}));
    EXPECT_EQ(canvas.pixel(0, 0), kGrey);
    EXPECT_EQ(canvas.pixel(7, 7), kWhite);
    EXPECT_EQ(canvas.pixel(1, 1), texture.at(1, 1, 0, 0));
}

TEST(Metal, WholeTilesFromTheAreasCornerReachingPastItsEdges) {
    Texture texture;
    Canvas canvas(200, 140);
    RECT area{3, 4, 120, 70};
    VISTEL(ZFillRectDeg)(canvas.dc(), &area, ZBOX_METAL_FILL);
    // Three columns of tiles (3, 59, 115) and two rows (4, 58) cover it.
    const int right = 3 + 3 * texture.width(), bottom = 4 + 2 * texture.height();
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool tiled = x >= 3 && x < right && y >= 4 && y < bottom;
            // ASSERT stops at the first mismatch instead of reporting up to 28,000 failures.
            ASSERT_EQ(canvas.pixel(x, y), tiled ? texture.at(x, y, 3, 4) : Canvas::kPaper) << x << "," << y;
        }
}

// What a box identifier leaves at a few places of a 40 x 30 item at (5, 5).
enum class Fill { Untouched, Texture, LightGrey, Black };
enum class Border { None, Sunken, Raised };
struct BoxCase {
    // Passed to ZBox as its first argument; each value's expected outcome is listed in the
    // instantiation below.
    WPARAM id;
    Fill fill;
    Border border;
};

class Boxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Boxes, FillAndFrameByIdentifier) {
    const BoxCase c = GetParam();
    Texture texture;
    Canvas canvas(50, 40);
    const RECT item{5, 5, 45, 35};
    DRAWITEMSTRUCT dis = drawItem(canvas, item);
    // The item starts at (5, 5), so texture tiles are expected to start there too; fillAt passes
    // 5, 5 as the tile origin.
    EXPECT_TRUE(VISTEL(ZBox)(c.id, reinterpret_cast<LPARAM>(&dis)));

    // Untouched falls to the default branch: the paper colour, meaning nothing was painted.
    auto fillAt = [&](int x, int y) {
        switch (c.fill) {
        case Fill::Texture: return texture.at(x, y, 5, 5);
        case Fill::LightGrey: return kLightGrey;
        case Fill::Black: return kBlack;
        default: return Canvas::kPaper;
        }
    };
    // (20, 20) is deep inside the item, away from any ring, so it shows only the fill.
    EXPECT_EQ(canvas.pixel(20, 20), fillAt(20, 20));
    switch (c.border) {
    case Border::None:
        EXPECT_EQ(canvas.pixel(5, 5), fillAt(5, 5));
        // RECT right and bottom are exclusive, so (44, 34) is the item's last pixel, where a
        // border's bottom-right ring would lie.
        EXPECT_EQ(canvas.pixel(44, 34), fillAt(44, 34));
        break;
    case Border::Sunken:
        EXPECT_EQ(canvas.pixel(5, 5), kGrey);
        EXPECT_EQ(canvas.pixel(44, 34), kWhite);
        EXPECT_EQ(canvas.pixel(6, 6), fillAt(6, 6)); // one ring only
        break;
    case Border::Raised:
        EXPECT_EQ(canvas.pixel(5, 5), kWhite);
        EXPECT_EQ(canvas.pixel(6, 6), kWhite); // two rings
        EXPECT_EQ(canvas.pixel(44, 34), kGrey);
        EXPECT_EQ(canvas.pixel(43, 33), kGrey);
        EXPECT_EQ(canvas.pixel(7, 7), fillAt(7, 7));
        break;
    }
    // (4, 4) lies just outside the item's top-left corner, so every identifier must leave it
    // unpainted.
    EXPECT_EQ(canvas.pixel(4, 4), Canvas::kPaper);
}

// The name generator turns each id into the test's suffix, so a failure names the identifier, for
// example .../1996.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, Boxes,
    ::testing::Values(BoxCase{1989, Fill::Texture, Border::Sunken}, BoxCase{1990, Fill::Texture, Border::Sunken},
                      BoxCase{1991, Fill::Texture, Border::Sunken}, BoxCase{1992, Fill::Texture, Border::Sunken},
                      BoxCase{1993, Fill::LightGrey, Border::Sunken}, BoxCase{1994, Fill::LightGrey, Border::Sunken},
                      BoxCase{1995, Fill::LightGrey, Border::Sunken}, BoxCase{1996, Fill::Black, Border::Sunken},
                      BoxCase{1997, Fill::Texture, Border::Raised}, BoxCase{1998, Fill::Texture, Border::Raised},
                      BoxCase{1999, Fill::Texture, Border::Raised}, BoxCase{2000, Fill::Texture, Border::Raised},
                      BoxCase{1988, Fill::Untouched, Border::None}, BoxCase{2001, Fill::Untouched, Border::None},
                      BoxCase{32600, Fill::LightGrey, Border::None}, BoxCase{0x10000, Fill::LightGrey, Border::None}),
    [](const auto &info) { return std::to_string(info.param.id); });

// A 6 x 5 item on an 8 x 6 canvas. The extra paper column and row show the box stays inside its
// rectangle.
TEST(Boxes, BlackSunkenBoxExactlyAndNothingForOtherActions) {
    Canvas canvas(8, 6);
    DRAWITEMSTRUCT dis = drawItem(canvas, {0, 0, 6, 5});
    EXPECT_TRUE(VISTEL(ZBox)(ZBOX_BLACK_SUNKEN, reinterpret_cast<LPARAM>(&dis)));
    EXPECT_EQ(canvas.picture({0, 0, 7, 6}, kLegend), (std::vector<std::string>{
                                                         "GGGGGW.",
                                                         "GKKKKW.",
                                                         "GKKKKW.",
                                                         "GKKKKW.",
                                                         "GWWWWW.",
                                                         ".......",
                                                     }));
    Canvas untouched(8, 6);
    // Only ODA_DRAWENTIRE draws. The other two actions return FALSE and leave a fresh canvas
    // untouched.
    for (UINT action : {static_cast<UINT>(ODA_SELECT), static_cast<UINT>(ODA_FOCUS)}) {
        DRAWITEMSTRUCT other = drawItem(untouched, {0, 0, 6, 5}, action);
        EXPECT_FALSE(VISTEL(ZBox)(ZBOX_BLACK_SUNKEN, reinterpret_cast<LPARAM>(&other))) << action;
    }
    EXPECT_EQ(untouched.pixel(2, 2), Canvas::kPaper);
}

TEST(Boxes, AlertPictureOnBlackWithLightGreyTransparent) {
    // The picture is loaded directly from the same resource the box draws, giving the pixels to
    // compare against. It is sized 48 x 64, like the item.
    HBITMAP stop = VISTEL(ZLoadDIB)(vistelModule(), MAKEINTRESOURCEA(ZPIC_FIRST_BITMAP + ZPIC_STOP));
    const std::vector<COLORREF> picture = pixelsOf(stop);
    DeleteObject(stop);
    Canvas canvas(48, 64);
    DRAWITEMSTRUCT dis = drawItem(canvas, {0, 0, 48, 64});
    EXPECT_TRUE(VISTEL(ZBox)(ZPIC_FIRST_BITMAP + ZPIC_STOP, reinterpret_cast<LPARAM>(&dis)));
    int shown = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 48; ++x) {
            const COLORREF source = picture[y * 48 + x];
            // Light grey source pixels are treated as transparent and show the black background;
            // every other pixel is copied unchanged.
            ASSERT_EQ(canvas.pixel(x, y), source == kLightGrey ? kBlack : source) << x << "," << y;
            shown += source != kLightGrey;
        }
    // This guards against a picture that is nearly all light grey, which would pass the loop on
    // black alone.
    EXPECT_GT(shown, 400); // the sign itself
}

TEST(Bitmaps, StretchedOntoXYWidthHeight) {
    const std::vector<COLORREF> colours = {kRed, kGreen, RGB(0, 0, 255), kWhite, kBlack, kGrey,
                                           kLightGrey, kDarkGrey, RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(9, 9, 9)};
    HBITMAP bitmap = bitmapOf(3, 4, colours);
    Canvas canvas(50, 70);
    // The RECT carries x, y, width and height rather than right and bottom: a 30 x 40 target at
    // (10, 20), ending at (40, 60).
    VISTEL(ZDrawBitmap)(bitmap, canvas.dc(), RECT{10, 20, 30, 40});
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inside = x >= 10 && x < 40 && y >= 20 && y < 60;
            // Each source pixel becomes a 10 x 10 block. For (25, 45): row (45 - 20) / 10 = 2,
            // column (25 - 10) / 10 = 1, index 2 * 3 + 1 = 7, which is kDarkGrey.
            const COLORREF expected = inside ? colours[((y - 20) / 10) * 3 + (x - 10) / 10] : Canvas::kPaper;
            ASSERT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
        }
    DeleteObject(bitmap);
}

TEST(TransparentBlit, LeavesTheDestinationWhereTheBitmapHasTheColourAndTheBitmapAsItWas) {
    const std::vector<COLORREF> source = {kRed,       kLightGrey, kGreen, kLightGrey, kBlack,     kLightGrey,
                                          kLightGrey, kWhite,     kGrey,  RGB(1, 2, 3), kLightGrey, kLightGrey};
    HBITMAP bitmap = bitmapOf(4, 3, source);
    Canvas canvas(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            SetPixel(canvas.dc(), x, y, RGB(x * 20, y * 20, 100));
    // Taken after the canvas exists, so only objects created by the blits themselves would change
    // the count.
    const int objects = gdiObjectCount();
    struct Case {
        SHORT x, y;
    };
    // The second case places the bitmap partly past the left edge (sx = x + 1). Its rows 0 and 1
    // land on canvas rows 8 and 9, and row 2 falls below the canvas.
    for (const Case &at : {Case{3, 2}, Case{-1, 8}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        VISTEL(ZDrawTransBmp)(canvas.dc(), bitmap, at.x, at.y, kLightGrey);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const int sx = x - at.x, sy = y - at.y;
                // A pixel counts as covered only inside the 4 x 3 bitmap and where the source is
                // not the transparent key.
                const bool covered = sx >= 0 && sx < 4 && sy >= 0 && sy < 3 && source[sy * 4 + sx] != kLightGrey;
                ASSERT_EQ(canvas.pixel(x, y), covered ? source[sy * 4 + sx] : RGB(x * 20, y * 20, 100)) << x << "," << y;
            }
        // The source bitmap must come back with its pixels unchanged after the blit.
        EXPECT_EQ(pixelsOf(bitmap), source);
        // Without restoring the pattern, the second case would find the first case's pixels where
        // it expects the pattern.
        for (int y = 0; y < 10; ++y) // back to the pattern for the next case
            for (int x = 0; x < 10; ++x)
                SetPixel(canvas.dc(), x, y, RGB(x * 20, y * 20, 100));
    }
    EXPECT_EQ(gdiObjectCount(), objects);

    // A bitmap held by another context cannot be drawn: nothing happens.
    HDC holder = CreateCompatibleDC(nullptr);
    // While another memory context has the bitmap selected, the call must leave the canvas as it
    // was. RGB(0, 0, 100) is the pattern's colour at (0, 0).
    HGDIOBJ previous = SelectObject(holder, bitmap);
    VISTEL(ZDrawTransBmp)(canvas.dc(), bitmap, 0, 0, kLightGrey);
    EXPECT_EQ(canvas.pixel(0, 0), RGB(0, 0, 100));
    // The holder's original bitmap is selected back before DeleteDC, so the test bitmap can be
    // deleted afterwards.
    SelectObject(holder, previous);
    DeleteDC(holder);
    EXPECT_EQ(gdiObjectCount(), objects);
    DeleteObject(bitmap);
}

// An owner-drawn button of this thread, for texts and focus.
class ButtonWindow {
public:
    explicit ButtonWindow(const char *text, bool visible = false) {
        // The parent is a plain static window, hidden unless visible is set. Focus tests pass true
        // so SetFocus can reach the button.
        parent_ = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 0, 0, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
        // An owner-drawn child; the tests only pass its handle in the draw record, so its text and
        // focus reach the drawing code.
        button_ = CreateWindowA("BUTTON", text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 60, 20, parent_, nullptr,
                                nullptr, nullptr);
    }
    // Destroying the parent also destroys the child button.
    ~ButtonWindow() { DestroyWindow(parent_); }
    HWND button() const { return button_; }
    HWND parent() const { return parent_; }

private:
    HWND parent_, button_;
};

TEST(StdButton, RingsStripsAndCapitalLabel) {
    ButtonWindow window("");
    struct Case {
        const char *name;
        ULONG_PTR data;
        UINT state;
        // Rows of the legend characters, compared through picture().
        std::vector<std::string> corner; // the top-left 5 x 5 pixels
        // Two characters: the legend codes of (20, 15) and (20, 16).
        std::string bottomRows;          // x = 20, y = 15 and 16
    };
    // The item data picks the ring colour: black for 0, red for 1, green for 2. ODS_SELECTED turns
    // the strip rows and the inner corner from dark grey or white to light grey, whatever the ring
    // colour.
    const Case cases[] = {
        {"plain", 0, 0, {"GGGGG", "GKKKK", "GKKKK", "GKKWW", "GKKWW"}, "DD"},
        {"red rings", 1, 0, {"GGGGG", "GRRRR", "GRRRR", "GRRWW", "GRRWW"}, "DD"},
        {"green rings", 2, 0, {"GGGGG", "GNNNN", "GNNNN", "GNNWW", "GNNWW"}, "DD"},
        {"green, pressed", 2, ODS_SELECTED, {"GGGGG", "GNNNN", "GNNNN", "GNNLL", "GNNLL"}, "LL"},
        {"pressed", 0, ODS_SELECTED, {"GGGGG", "GKKKK", "GKKKK", "GKKLL", "GKKLL"}, "LL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(40, 20);
        DRAWITEMSTRUCT dis = drawItem(canvas, {0, 0, 40, 20}, ODA_DRAWENTIRE, c.state, window.button(), c.data);
        EXPECT_TRUE(VISTEL(ZStdButton)(&dis));
        EXPECT_EQ(canvas.picture({0, 0, 5, 5}, kLegend), c.corner);
        // kLegend.at throws if either pixel has a colour not in the legend, which fails the test.
        const std::string bottom = {kLegend.at(canvas.pixel(20, 15)), kLegend.at(canvas.pixel(20, 16))};
        EXPECT_EQ(bottom, c.bottomRows);
    }
}

// The label's ink inside the face: text may be drawn smoothed, so its
// pixels are sorted by hue rather than matched exactly.
struct Ink {
    // Counts of label pixels in three hue classes; a pixel in none of them is not counted.
    int reddish = 0, dark = 0, midGrey = 0;
};

Ink inkOf(const Canvas &canvas, const RECT &area) {
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF p = canvas.pixel(x, y);
            const int r = GetRValue(p), g = GetGValue(p), b = GetBValue(p);
            // The face colour is skipped, so only ink is classified.
            if (p == kLightGrey)
                continue;
            // Red must exceed both other channels by more than 0x30. For example, RGB(0xC0, 0x40,
            // 0x40) is reddish, RGB(0x30, 0x30, 0x30) is dark and RGB(0x80, 0x80, 0x80) is mid
            // grey.
            if (r > g + 0x30 && r > b + 0x30)
                ++ink.reddish;
            else if (std::max({r, g, b}) < 0x60)
                ++ink.dark;
            else if (std::max({r, g, b}) < 0xB8 && std::min({r, g, b}) >= 0x78)
                ++ink.midGrey;
        }
    return ink;
}

TEST(StdButton, LabelInCapitalsColouredByStateAndTheContextsFontPutBack) {
    // Windows with "ok" and "OK" must draw identically, which shows the label is drawn in
    // capitals.
    ButtonWindow lower("ok"), upper("OK");
    // The face area excludes the rings and strips, so their colours do not enter the ink counts.
    const RECT face{3, 5, 57, 15}; // inside the rings, between the strips
    for (UINT state : {0u, static_cast<UINT>(ODS_FOCUS), static_cast<UINT>(ODS_DISABLED | ODS_FOCUS)}) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        Canvas fromLower(60, 20), fromUpper(60, 20);
        // The font selected before drawing; the button must leave the same font selected.
        HGDIOBJ font = GetCurrentObject(fromLower.dc(), OBJ_FONT);
        DRAWITEMSTRUCT a = drawItem(fromLower, {0, 0, 60, 20}, ODA_DRAWENTIRE, state, lower.button());
        DRAWITEMSTRUCT b = drawItem(fromUpper, {0, 0, 60, 20}, ODA_DRAWENTIRE, state, upper.button());
        VISTEL(ZStdButton)(&a);
        VISTEL(ZStdButton)(&b);
        EXPECT_TRUE(fromLower.sameAs(fromUpper, {0, 0, 60, 20}));
        EXPECT_EQ(GetCurrentObject(fromLower.dc(), OBJ_FONT), font);
        const Ink ink = inkOf(fromLower, face);
        // Disabled wins over focus, since that state has both flags set.
        if (state & ODS_DISABLED) {
            EXPECT_GT(ink.midGrey, 3);
            EXPECT_EQ(ink.dark + ink.reddish, 0);
        } else if (state & ODS_FOCUS) {
            EXPECT_GT(ink.reddish, 3);
            EXPECT_EQ(ink.dark, 0);
        } else {
            // Plain state is only required to have some dark ink; smoothing may add other shades.
            EXPECT_GT(ink.dark, 0);
            EXPECT_EQ(ink.reddish, 0);
        }
    }
}

TEST(SelectableText, FramedFillTrimmedTextRedWhenFocused) {
    ButtonWindow window("", true);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    Canvas padded(60, 20), trimmed(60, 20);
    // Two records share the button window but draw on separate canvases, so the text with spaces
    // and the trimmed text can be compared pixel by pixel.
    DRAWITEMSTRUCT a = drawItem(padded, {0, 0, 60, 20}, ODA_DRAWENTIRE, 0, window.button());
    DRAWITEMSTRUCT b = drawItem(trimmed, {0, 0, 60, 20}, ODA_DRAWENTIRE, 0, window.button());
    // Focus goes to the parent, so neither record's window is focused and the text takes the given
    // colour, green.
    SetFocus(window.parent());
    EXPECT_TRUE(VISTEL(ZSelectableText)("  a b  ", reinterpret_cast<LPARAM>(&a), blue, kGreen));
    EXPECT_TRUE(VISTEL(ZSelectableText)("a b", reinterpret_cast<LPARAM>(&b), blue, kGreen));
    EXPECT_TRUE(padded.sameAs(trimmed, {0, 0, 60, 20}));
    // The grey top-left and white bottom-right frame pixels match the sunken frames above; (2, 2)
    // shows the brush inside it.
    EXPECT_EQ(padded.pixel(0, 0), kGrey);
    EXPECT_EQ(padded.pixel(59, 19), kWhite);
    EXPECT_EQ(padded.pixel(2, 2), RGB(0, 0, 255));

    // Counts the pixels of one exact colour inside the one-pixel frame.
    auto inked = [](const Canvas &canvas, COLORREF ink) {
        int count = 0;
        for (int y = 1; y < 19; ++y)
            for (int x = 1; x < 59; ++x)
                count += canvas.pixel(x, y) == ink;
        return count;
    };
    EXPECT_GT(inked(padded, kGreen), 3);
    SetFocus(window.button());
    // ASSERT stops the test if focus could not be moved, since the red checks depend on it.
    ASSERT_EQ(GetFocus(), window.button());
    Canvas focused(60, 20);
    DRAWITEMSTRUCT c = drawItem(focused, {0, 0, 60, 20}, ODA_DRAWENTIRE, 0, window.button());
    VISTEL(ZSelectableText)("a b", reinterpret_cast<LPARAM>(&c), blue, kGreen);
    EXPECT_EQ(inked(focused, kGreen), 0);
    // Focus changes only the colour: as many pixels turn red as were green before.
    EXPECT_EQ(inked(focused, kRed), inked(padded, kGreen));

    // A record without a window is never the focused one.
    SetFocus(nullptr);
    Canvas windowless(60, 20);
    DRAWITEMSTRUCT d = drawItem(windowless, {0, 0, 60, 20});
    VISTEL(ZSelectableText)("a b", reinterpret_cast<LPARAM>(&d), blue, kGreen);
    // The record without a window draws like the unfocused one, green with the same pixel count.
    EXPECT_EQ(inked(windowless, kGreen), inked(padded, kGreen));
    DeleteObject(blue);
}

TEST(SelectableText, QuickTextOnTheWindowInTheDigitFontRedWhenFocused) {
    ButtonWindow window("", true);
    // The digit font's cells are 6 x 12 and drawn unsmoothed: "88" fills
    // 144 pixels with ink or the opaque background, on a black window.
    auto draw = [&](bool focused) {
        // Focus moves before each draw, and the colour is chosen from the window that has it.
        SetFocus(focused ? window.button() : window.parent());
        HDC dc = GetDC(window.button());
        RECT all{0, 0, 60, 20};
        // Blacking the button first lets every non-black pixel be counted as the text's ink or
        // background.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        VISTEL(ZSelectableTextQuick)(window.button(), "88", kWhite, kGreen);
        std::map<COLORREF, int> counts;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                ++counts[GetPixel(dc, x, y)];
        ReleaseDC(window.button(), dc);
        return counts;
    };
    auto plain = draw(false);
    EXPECT_GT(plain[kGreen], 10);
    // 2 * 6 * 12 = 144: the two cells hold only ink and the white background, and nothing else is
    // painted.
    EXPECT_EQ(plain[kGreen] + plain[kWhite], 2 * 6 * 12);
    auto focused = draw(true);
    EXPECT_EQ(focused[kRed], plain[kGreen]);
    EXPECT_EQ(focused[kGreen], 0);
}

// Bitmap buttons: which picture (white up, green down, blue selected/on)
// shows in the middle, and the border pixel (red: focus square).
struct BitmapCase {
    const char *name;
    // Adapts the draw functions' different parameters to one signature; each lambda below ignores
    // the bitmaps it does not need.
    std::function<BOOL(HBITMAP up, HBITMAP down, HBITMAP sel, LPARAM)> draw;
    UINT action, state;
    BOOL result;
    // middle is the pixel at (10, 10); border is the one at (0, 0).
    COLORREF middle, border;
};

class BitmapButtons : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapButtons, PictureAndMarks) {
    const BitmapCase &c = GetParam();
    // 4 x 4 solid pictures in three distinct colours, so the middle pixel shows which one was
    // drawn.
    HBITMAP up = solidBitmap(4, 4, kWhite), down = solidBitmap(4, 4, kGreen), sel = solidBitmap(4, 4, RGB(0, 0, 255));
    Canvas canvas(20, 20);
    DRAWITEMSTRUCT dis = drawItem(canvas, {0, 0, 20, 20}, c.action, c.state);
    EXPECT_EQ(c.draw(up, down, sel, reinterpret_cast<LPARAM>(&dis)), c.result);
    EXPECT_EQ(canvas.pixel(10, 10), c.middle);
    EXPECT_EQ(canvas.pixel(0, 0), c.border);
    DeleteObject(up);
    DeleteObject(down);
    DeleteObject(sel);
}

const auto single = [](HBITMAP up, HBITMAP, HBITMAP, LPARAM l) { return VISTEL(ZSingleBitmap)(up, l); };
const auto doubleOff = [](HBITMAP up, HBITMAP, HBITMAP sel, LPARAM l) { return VISTEL(ZDoubleBitmap)(up, sel, l, FALSE); };
const auto doubleOn = [](HBITMAP up, HBITMAP, HBITMAP sel, LPARAM l) { return VISTEL(ZDoubleBitmap)(up, sel, l, TRUE); };
// No picture is given for the on state. The expected result is a black middle and black border,
// even with ODS_FOCUS set.
const auto doubleOnAlone = [](HBITMAP up, HBITMAP, HBITMAP, LPARAM l) { return VISTEL(ZDoubleBitmap)(up, nullptr, l, TRUE); };
const auto realDouble = [](HBITMAP up, HBITMAP down, HBITMAP, LPARAM l) { return VISTEL(ZDoubleRealBitmap)(up, down, l); };
const auto tripleOff = [](HBITMAP up, HBITMAP down, HBITMAP sel, LPARAM l) {
    return VISTEL(ZTripleRealBitmap)(up, down, sel, l, FALSE);
};
const auto tripleOn = [](HBITMAP up, HBITMAP down, HBITMAP sel, LPARAM l) {
    return VISTEL(ZTripleRealBitmap)(up, down, sel, l, TRUE);
};
constexpr COLORREF kBlue = RGB(0, 0, 255), kPaper = Canvas::kPaper;
// A value outside the ODA_ action flags the tests use, to check how unknown actions are handled.
constexpr UINT kOtherAction = 8;

INSTANTIATE_TEST_SUITE_P(
    Actions, BitmapButtons,
    ::testing::Values(
        BitmapCase{"single", single, ODA_DRAWENTIRE, 0, TRUE, kWhite, kWhite},
        BitmapCase{"singleFocused", single, ODA_DRAWENTIRE, ODS_FOCUS, TRUE, kWhite, kRed},
        BitmapCase{"singlePressed", single, ODA_SELECT, ODS_SELECTED, TRUE, kPaper, kPaper},
        BitmapCase{"singleReleased", single, ODA_SELECT, 0, TRUE, kWhite, kWhite},
        BitmapCase{"singleFocusChange", single, ODA_FOCUS, 0, TRUE, kPaper, kRed},
        BitmapCase{"singleOtherAction", single, kOtherAction, 0, FALSE, kPaper, kPaper},
        BitmapCase{"doubleOff", doubleOff, ODA_DRAWENTIRE, ODS_FOCUS, TRUE, kWhite, kRed},
        BitmapCase{"doubleOn", doubleOn, ODA_DRAWENTIRE, 0, TRUE, kBlue, kBlue},
        BitmapCase{"doubleOnWithoutPicture", doubleOnAlone, ODA_DRAWENTIRE, ODS_FOCUS, TRUE, kBlack, kBlack},
        BitmapCase{"doubleOtherAction", doubleOn, kOtherAction, 0, FALSE, kPaper, kPaper},
        BitmapCase{"realUp", realDouble, ODA_DRAWENTIRE, 0, TRUE, kWhite, kWhite},
        BitmapCase{"realDown", realDouble, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, TRUE, kGreen, kRed},
        BitmapCase{"realAnyAction", realDouble, kOtherAction, 0, TRUE, kWhite, kWhite},
        BitmapCase{"tripleUp", tripleOff, ODA_DRAWENTIRE, 0, TRUE, kWhite, kWhite},
        BitmapCase{"tripleSelected", tripleOn, ODA_DRAWENTIRE, 0, TRUE, kBlue, kBlue},
        BitmapCase{"tripleSelectedPressed", tripleOn, ODA_SELECT, ODS_SELECTED, TRUE, kGreen, kGreen}),
    [](const auto &info) { return std::string(info.param.name); });

// Both draws go to the same canvas. The final picture keeps the focus frame's outer red ring, the
// press's black ring inside it, and the white picture only in the centre 2 x 2.
TEST(BitmapButtons, FocusSquareIsARedFrameAndPressIsABlackOneInside) {
    HBITMAP up = solidBitmap(4, 4, kWhite);
    Canvas canvas(6, 6);
    DRAWITEMSTRUCT focused = drawItem(canvas, {0, 0, 6, 6}, ODA_DRAWENTIRE, ODS_FOCUS);
    VISTEL(ZSingleBitmap)(up, reinterpret_cast<LPARAM>(&focused));
    DRAWITEMSTRUCT pressed = drawItem(canvas, {0, 0, 6, 6}, ODA_SELECT, ODS_SELECTED);
    VISTEL(ZSingleBitmap)(up, reinterpret_cast<LPARAM>(&pressed));
    EXPECT_EQ(canvas.picture({0, 0, 6, 6}, kLegend), (std::vector<std::string>{
                                                         "RRRRRR",
                                                         "RKKKKR",
                                                         "RKWWKR",
                                                         "RKWWKR",
                                                         "RKKKKR",
                                                         "RRRRRR",
                                                     }));
    DeleteObject(up);
}

TEST(Helpers, StretchTrimAndPressOnACallersRectangle) {
    RECT r{10, 20, 30, 40};
    // The four values are added to left, top, right and bottom: 10 + 1 = 11, 20 - 2 = 18, 30 + 3 =
    // 33, 40 - 4 = 36.
    VISTEL(ZStretchRect)(&r, 1, -2, 3, -4);
    EXPECT_EQ(r, (RECT{11, 18, 33, 36}));
    char text[] = "  a b  ";
    // Trimming works in place, so the buffer must be writable.
    VISTEL(ZTrimText)(text);
    EXPECT_STREQ(text, "a b");

    Canvas canvas(8, 8);
    RECT pressed{1, 1, 7, 7};
    // The press shrinks the rectangle by one on each side and paints a one-pixel black frame on
    // its new edge. (1, 1) outside and (3, 3) inside stay paper.
    VISTEL(ZButtonPress)(nullptr, canvas.dc(), &pressed);
    EXPECT_EQ(pressed, (RECT{2, 2, 6, 6}));
    EXPECT_EQ(canvas.pixel(2, 2), kBlack);
    EXPECT_EQ(canvas.pixel(1, 1), Canvas::kPaper);
    EXPECT_EQ(canvas.pixel(3, 3), Canvas::kPaper);
}

TEST(BadInput, NullContextsRectanglesRecordsAndTextsDrawNothing) {
    Canvas canvas(8, 8);
    // The count is taken after the canvas exists, so any object leaked by a call below shows as a
    // difference at the end.
    const int objects = gdiObjectCount();
    RECT r{0, 0, 8, 8};
    VISTEL(ZFrame)(nullptr, &r, nullptr);
    VISTEL(ZFrame)(canvas.dc(), nullptr, nullptr);
    VISTEL(ZFillRectDeg)(canvas.dc(), nullptr, ZBOX_METAL_FILL);
    VISTEL(ZFrame3DDegDis)(nullptr, 0, 1);
    // An LPARAM of 0 is a null record; the draw functions return FALSE for it.
    EXPECT_FALSE(VISTEL(ZBox)(ZBOX_BLACK_SUNKEN, 0));
    EXPECT_FALSE(VISTEL(ZStdButton)(nullptr));
    EXPECT_FALSE(VISTEL(ZSelectableText)("x", 0, nullptr, 0));
    EXPECT_FALSE(VISTEL(ZSingleBitmap)(nullptr, 0));
    EXPECT_FALSE(VISTEL(ZDoubleBitmap)(nullptr, nullptr, 0, TRUE));
    EXPECT_FALSE(VISTEL(ZDoubleRealBitmap)(nullptr, nullptr, 0));
    EXPECT_FALSE(VISTEL(ZTripleRealBitmap)(nullptr, nullptr, nullptr, 0, TRUE));
    VISTEL(ZSelectableTextQuick)(nullptr, "x", 0, 0);
    VISTEL(ZSelectableTextQuick)(GetDesktopWindow(), nullptr, 0, 0);
    VISTEL(ZDrawBitmap)(nullptr, canvas.dc(), r);
    VISTEL(ZDrawTransBmp)(nullptr, nullptr, 0, 0, 0);
    VISTEL(ZButtonPress)(nullptr, nullptr, nullptr);
    VISTEL(ZButtonPress)(nullptr, canvas.dc(), nullptr);
    VISTEL(ZStretchRect)(nullptr, 1, 1, 1, 1);
    VISTEL(ZTrimText)(nullptr);
    VISTEL(ZCancelEditArea)(nullptr, nullptr);
    // With null inputs, the edit area comes back as an all-zero RECT.
    EXPECT_EQ(VISTEL(ZDefineEditArea)(nullptr, &r, nullptr), (RECT{}));
    VISTEL(ZMoveBox)(nullptr, &r, nullptr, 0, nullptr);
    // An empty text draws the frame and fill only.
    DRAWITEMSTRUCT dis = drawItem(canvas, {0, 0, 8, 8});
    // A null text is drawn as empty: the call succeeds and paints the frame and the black fill,
    // and (3, 3) is fill.
    EXPECT_TRUE(VISTEL(ZSelectableText)(nullptr, reinterpret_cast<LPARAM>(&dis), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 0));
    EXPECT_EQ(canvas.pixel(3, 3), kBlack);
    // No call above, including the failing ones, may leave a GDI object behind.
    EXPECT_EQ(gdiObjectCount(), objects);
}

} // namespace
} // namespace vistel::test
