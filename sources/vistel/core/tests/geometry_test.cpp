/*
 * Checks the pure geometry helpers that the drawing code relies on: text trimming, rectangle
 * arithmetic, frame highlight lines, tiling and screw positions, box plans chosen by identifier,
 * the standard button layout, window centring and the drag tracker. Each test feeds fixed inputs
 * and compares the result with values worked out by hand, so the expected numbers here double as a
 * specification of edge rules. Rectangles are left, top, right, bottom, with the right and bottom
 * edges exclusive. No test shares state with another.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "geometry.h"
#include "vistel.h"

namespace vistel {
namespace {

TEST(TrimSpaces, RemovesOnlyOuterSpaces) {
    struct Case {
        const char *text, *expected;
    };
    // Only space characters are trimmed: the tab case comes back unchanged, and empty or all-space
    // input ends as an empty string.
    for (const Case &c : {Case{"  a b  ", "a b"}, Case{"", ""}, Case{"    ", ""}, Case{"x", "x"},
                          Case{"\ttab\t", "\ttab\t"}, Case{" lead", "lead"}, Case{"trail ", "trail"}}) {
        // trimSpaces works in place, so each case text is copied into a writable buffer first; the
        // longest case text, seven characters plus its terminator, fits easily.
        char buffer[32];
        std::strcpy(buffer, c.text);
        trimSpaces(buffer);
        EXPECT_STREQ(buffer, c.expected) << '"' << c.text << '"';
    }
    // A null pointer must be accepted and simply return, since there is nothing to check
    // afterwards.
    trimSpaces(nullptr);
}

TEST(Rects, StretchShrinkContainNormalise) {
    Rect r{10, 20, 30, 40};
    // Each delta is added to its own edge: 10+1, 20+2, 30-3, 40-4 gives {11, 22, 27, 36}, so
    // negative right and bottom deltas pull the box inward.
    stretchRect(r, 1, 2, -3, -4);
    EXPECT_EQ(r, (Rect{11, 22, 27, 36}));
    EXPECT_EQ(shrunk({0, 0, 10, 10}, 2), (Rect{2, 2, 8, 8}));
    // The left and top edges are inside; a point on x = 10 or y = 10 is outside, because right and
    // bottom are exclusive.
    EXPECT_TRUE(contains({0, 0, 10, 10}, {0, 0}));
    EXPECT_FALSE(contains({0, 0, 10, 10}, {10, 5}));
    EXPECT_FALSE(contains({0, 0, 10, 10}, {5, 10}));
    // A box given with its corners swapped is reordered so that left <= right and top <= bottom.
    EXPECT_EQ(normalised({30, 40, 10, 20}), (Rect{10, 20, 30, 40}));
}

TEST(Frames, HighlightLines) {
    // For the sunken look the line runs along the bottom row (y = 9) and up the right column (x =
    // 9), ending at y = -1, one row past the top.
    EXPECT_EQ(sunkenHighlight({0, 0, 10, 10}), (Polyline{{1, 9}, {9, 9}, {9, -1}}));
    // The raised look uses the left column and top row, from the bottom-left corner up to the
    // origin and then across to x = 10, one past the last column.
    EXPECT_EQ(raisedHighlight({0, 0, 10, 10}), (Polyline{{0, 9}, {0, 0}, {10, 0}}));
}

TEST(Tiles, WholeTilesCoverTheAreaAndMayReachPastIt) {
    // Tiles start at every step while the origin is still inside: x = 5, 61, 117 (117 < 120), so
    // the last tile reaches to 173, past the right edge; y = 7 only, as 7 + 54 = 61 is not below
    // 60.
    EXPECT_EQ(tileOrigins({5, 7, 120, 60}, 56, 54), (std::vector<Point>{{5, 7}, {61, 7}, {117, 7}}));
    // A width of exactly one tile gives one column; a height of 55 needs a second row at 54 for
    // the single leftover pixel row.
    EXPECT_EQ(tileOrigins({0, 0, 56, 55}, 56, 54), (std::vector<Point>{{0, 0}, {0, 54}}));
    // An empty area or a zero tile size yields no origins instead of looping forever.
    EXPECT_TRUE(tileOrigins({0, 0, 0, 10}, 56, 54).empty());
    EXPECT_TRUE(tileOrigins({0, 0, 10, 10}, 0, 54).empty());
}

TEST(Screws, InTheFourCorners) {
    // The screw origins sit in the order top-left, top-right, bottom-left, bottom-right, with the
    // far ones 7 pixels in from the right and bottom edges (110 - 7 = 103, 70 - 7 = 63).
    const auto screws = screwOrigins({10, 20, 110, 70});
    EXPECT_EQ(screws[0], (Point{10, 20}));
    EXPECT_EQ(screws[1], (Point{103, 20}));
    EXPECT_EQ(screws[2], (Point{10, 63}));
    EXPECT_EQ(screws[3], (Point{103, 63}));
}

TEST(Boxes, PlanByIdentifier) {
    using F = BoxFill;
    using B = BoxBorder;
    using S = BoxScrews;
    // box is what boxPlan must return for the identifier and fill what fillPlan must return; an
    // empty brace pair means the default, empty plan.
    struct Case {
        uint32_t id;
        BoxPlan box, fill;
    };
    // Identifiers just outside 1989-2000 and between 2001 and 32511 give empty plans; fillPlan
    // only keeps the fill (and the screws where there are any) for the metal boxes 1989-1992 and
    // the metal fill identifier, never a border.
    const Case cases[] = {
        {1988, {}, {}},
        {1989, {F::Metal, B::Sunken, S::None}, {F::Metal}},
        {1990, {F::Metal, B::Sunken, S::None}, {F::Metal}},
        {1991, {F::Metal, B::Sunken, S::Transparent}, {F::Metal, B::None, S::Transparent}},
        {1992, {F::Metal, B::Sunken, S::Transparent}, {F::Metal, B::None, S::Transparent}},
        {1993, {F::LightGrey, B::Sunken, S::None}, {}},
        {1994, {F::LightGrey, B::Sunken, S::None}, {}},
        {1995, {F::LightGrey, B::Sunken, S::Opaque}, {}},
        {1996, {F::Black, B::Sunken, S::None}, {}},
        {1997, {F::Metal, B::Raised, S::None}, {}},
        {1998, {F::Metal, B::Raised, S::None}, {}},
        {1999, {F::Metal, B::Raised, S::Transparent}, {}},
        {2000, {F::Metal, B::Raised, S::Transparent}, {}},
        {2001, {}, {}},
        {32511, {}, {}},
        {32512, {F::LibraryBitmap}, {}},
        {32516, {F::LibraryBitmap}, {}},
        {ZBOX_METAL_FILL, {F::LibraryBitmap}, {F::Metal}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(boxPlan(c.id), c.box) << c.id;
        EXPECT_EQ(fillPlan(c.id), c.fill) << c.id;
    }
}

TEST(StdButton, RingsFaceAndStrips) {
    const Rect item{0, 0, 40, 20};
    struct Case {
        uint32_t itemData;
        bool pressed;
        RingColour rings;
    };
    // The ring colour follows itemData alone: 0 gives none, 1 red, and the other values tried here
    // (2 and 0xFFFF) green, pressed or not.
    for (const Case &c : {Case{0, false, RingColour::None}, Case{1, false, RingColour::Red},
                          Case{2, true, RingColour::Green}, Case{0xFFFF, false, RingColour::Green}}) {
        const StdButtonLayout layout = stdButtonLayout(item, c.itemData, c.pressed);
        EXPECT_EQ(layout.rings, c.rings) << c.itemData;
        // For a 40 x 20 item the face is inset by 3; the strips are the face's top and bottom two
        // rows, and the two ring frames are insets of 1 and 2.
        EXPECT_EQ(layout.face, (Rect{3, 3, 37, 17}));
        EXPECT_EQ(layout.raisedStrips, !c.pressed);
        EXPECT_EQ(layout.topStrip, (Rect{3, 3, 37, 5}));
        EXPECT_EQ(layout.bottomStrip, (Rect{3, 15, 37, 17}));
        if (c.rings != RingColour::None) {
            EXPECT_EQ(layout.ringFrames[0], (Rect{1, 1, 39, 19}));
            EXPECT_EQ(layout.ringFrames[1], (Rect{2, 2, 38, 18}));
        }
    }
}

TEST(Centre, HalvesTruncateTowardZero) {
    // x = (1280 - 251) / 2 = 514 after truncation; y = (1024 - 131) / 2 = 446 plus the caption
    // height 19 = 465.
    EXPECT_EQ(centredPosition(1280, 1024, 251, 131, 19), (Point{514, 465}));
    // A window larger than the screen gives negative halves truncated toward zero: -201 / 2 =
    // -100, not -101, and -103 / 2 = -51 before the caption height is added.
    EXPECT_EQ(centredPosition(100, 100, 301, 203, 19), (Point{-100, -51 + 19}));
}

TEST(BoxTracker, MoveKeepsTheSizeAndFollowsTheTopLeft) {
    // In Move mode the tracked corner is the top-left, and follow moves the whole box, keeping its
    // 30 x 40 size.
    BoxTracker tracker({10, 20, 40, 60}, BoxTracker::Mode::Move);
    EXPECT_EQ(tracker.corner(), (Point{10, 20}));
    EXPECT_EQ(tracker.box(), (Rect{10, 20, 40, 60}));
    // follow returns true only when the point differs from the current corner, so repeating the
    // same point reports no change.
    EXPECT_FALSE(tracker.follow({10, 20}));
    EXPECT_TRUE(tracker.follow({15, 5}));
    EXPECT_EQ(tracker.box(), (Rect{15, 5, 45, 45}));
    EXPECT_FALSE(tracker.follow({15, 5}));
}

TEST(BoxTracker, SizeKeepsTheTopLeftAndFollowsTheBottomRight) {
    // In Size mode the tracked corner starts at the bottom-right and follow moves only that
    // corner; the box is not reordered.
    BoxTracker tracker({10, 20, 40, 60}, BoxTracker::Mode::Size);
    EXPECT_EQ(tracker.corner(), (Point{40, 60}));
    EXPECT_FALSE(tracker.follow({40, 60}));
    EXPECT_EQ(tracker.box(), (Rect{10, 20, 40, 60})); // a release here changes nothing
    EXPECT_TRUE(tracker.follow({70, 25}));
    EXPECT_EQ(tracker.box(), (Rect{10, 20, 70, 25}));
}

} // namespace
} // namespace vistel
