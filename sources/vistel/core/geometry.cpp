/*
 * Rectangle and point arithmetic for the drawing code: edge adjustments, half-open containment,
 * highlight polylines, tile and screw positions, the mapping from box identifiers to fill, border
 * and screw plans, the standard button layout, dialog centring, and a mouse tracker. Every free
 * function here works only on its arguments; stretchRect changes its Rect and trimSpaces rewrites
 * its buffer in place. BoxTracker holds the only state: origin and size are fixed at construction,
 * and each follow call replaces the corner and the box.
 */
#include "geometry.h"
#include "vistel.h"
#include <algorithm>
#include <cstring>

namespace vistel {

void stretchRect(Rect &rect, int32_t dLeft, int32_t dTop, int32_t dRight, int32_t dBottom) {
    rect.left += dLeft;
    rect.top += dTop;
    rect.right += dRight;
    rect.bottom += dBottom;
}

Rect shrunk(Rect rect, int32_t amount) {
    // Example: shrunk({0,0,10,10}, 2) gives {2,2,8,8}, and an amount of -1 gives {-1,-1,11,11}; an
    // amount over half the width leaves right below left.
    stretchRect(rect, amount, amount, -amount, -amount);
    return rect;
}

bool contains(const Rect &rect, Point point) {
    // Right and bottom are excluded, so {0,0,10,10} holds (9,9) but not (10,0), and an empty or
    // inverted rectangle holds no point.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

Rect normalised(Rect rect) {
    // Each axis is swapped on its own, so a rectangle inverted in only one direction keeps the
    // other as it was.
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    return rect;
}

void trimSpaces(char *text) {
    if (!text)
        return;
    size_t begin = 0;
    // For an all-space string begin stops on the terminator and end never drops below it, so the
    // result is the empty string.
    while (text[begin] == ' ')
        ++begin;
    size_t end = std::strlen(text);
    while (end > begin && text[end - 1] == ' ')
        --end;
    // memmove rather than memcpy because source and destination overlap whenever there are leading
    // spaces.
    std::memmove(text, text + begin, end - begin);
    text[end - begin] = '\0';
}

Polyline sunkenHighlight(const Rect &r) {
    // Example {0,0,10,10}: (1,9) to (9,9) to (9,-1); the excluded end point makes the right column
    // run from row 9 up to row 0.
    return {{r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}};
}

// Example {0,0,10,10}: (0,9) to (0,0) to (10,0), so the left column and the whole top row go
// white.
Polyline raisedHighlight(const Rect &r) { return {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right, r.top}}; }

std::vector<Point> tileOrigins(const Rect &area, int32_t tileWidth, int32_t tileHeight) {
    std::vector<Point> origins;
    // A zero or negative step would never move the loop forward, so it yields no origins instead.
    if (tileWidth <= 0 || tileHeight <= 0)
        return origins;
    // Example: left 0, right 10, width 4 gives x = 0, 4, 8, and the last tile runs to 12. An empty
    // area gives no origins.
    for (int32_t y = area.top; y < area.bottom; y += tileHeight)
        for (int32_t x = area.left; x < area.right; x += tileWidth)
            origins.push_back({x, y});
    return origins;
}

std::array<Point, kScrews> screwOrigins(const Rect &r) {
    // Each head is kScrewSize square and ends on the excluded edge. Example {0,0,50,30}: (0,0),
    // (43,0), (0,23), (43,23).
    const int32_t right = r.right - kScrewSize, bottom = r.bottom - kScrewSize;
    return {{{r.left, r.top}, {right, r.top}, {r.left, bottom}, {right, bottom}}};
}

BoxPlan boxPlan(uint32_t id) {
    using enum BoxFill;
    switch (id) {
    case ZBOX_METAL_SUNKEN:
    case ZBOX_METAL_SUNKEN_2: return {Metal, BoxBorder::Sunken, BoxScrews::None};
    case ZBOX_METAL_SCREWED:
    case ZBOX_METAL_SCREWED_2: return {Metal, BoxBorder::Sunken, BoxScrews::Transparent};
    case ZBOX_GREY_SUNKEN:
    case ZBOX_GREY_SUNKEN_2: return {LightGrey, BoxBorder::Sunken, BoxScrews::None};
    case ZBOX_GREY_SCREWED: return {LightGrey, BoxBorder::Sunken, BoxScrews::Opaque};
    case ZBOX_BLACK_SUNKEN: return {Black, BoxBorder::Sunken, BoxScrews::None};
    case ZBOX_METAL_RAISED:
    case ZBOX_METAL_RAISED_2: return {Metal, BoxBorder::Raised, BoxScrews::None};
    case ZBOX_METAL_RAISED_SCREWED:
    case ZBOX_METAL_RAISED_SCREWED_2: return {Metal, BoxBorder::Raised, BoxScrews::Transparent};
    // Any other identifier at or above ZBOX_FIRST_PICTURE is drawn as a library bitmap with no
    // border or screws; below it, everything stays None.
    default: return id >= ZBOX_FIRST_PICTURE ? BoxPlan{LibraryBitmap} : BoxPlan{};
    }
}

// Only metal identifiers yield a fill; their sunken border is dropped, and the screwed ones keep
// their transparent screws. Grey and black boxes yield nothing here.
BoxPlan fillPlan(uint32_t id) {
    switch (id) {
    case ZBOX_METAL_SUNKEN:
    case ZBOX_METAL_SUNKEN_2:
    case ZBOX_METAL_FILL: return {BoxFill::Metal};
    case ZBOX_METAL_SCREWED:
    case ZBOX_METAL_SCREWED_2: return {BoxFill::Metal, BoxBorder::None, BoxScrews::Transparent};
    default: return {};
    }
}

StdButtonLayout stdButtonLayout(const Rect &item, uint32_t itemData, bool pressed) {
    StdButtonLayout layout;
    if (itemData != 0) {
        // An item data of 1 means red; any other nonzero value means green.
        layout.rings = itemData == 1 ? RingColour::Red : RingColour::Green;
        // Example item {0,0,60,24}: rings {1,1,59,23} and {2,2,58,22}, face {3,3,57,21}, bottom
        // strip {3,19,57,21}, top strip {3,3,57,5}.
        layout.ringFrames = {shrunk(item, 1), shrunk(item, 2)};
    }
    layout.face = shrunk(item, 3);
    // The strips are worked out even when pressed; raisedStrips only says whether they are drawn.
    layout.raisedStrips = !pressed;
    const Rect &f = layout.face;
    layout.bottomStrip = {f.left, f.bottom - kStripRows, f.right, f.bottom};
    layout.topStrip = {f.left, f.top, f.right, f.top + kStripRows};
    return layout;
}

Point centredPosition(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height,
                      int32_t captionHeight) {
    // Integer division truncates. Example: screen 640x480, dialog 200x100, caption 18 gives (220,
    // 208). A dialog larger than the screen gets a negative coordinate.
    return {(screenWidth - width) / 2, (screenHeight - height) / 2 + captionHeight};
}

// In Move mode the tracked corner starts at top-left, in Size mode at bottom-right; origin, width
// and height never change afterwards.
BoxTracker::BoxTracker(const Rect &start, Mode mode)
    : mode_(mode), origin_{start.left, start.top}, width_(start.width()), height_(start.height()),
      corner_(mode == Mode::Move ? Point{start.left, start.top} : Point{start.right, start.bottom}), box_(start) {}

bool BoxTracker::follow(Point cursor) {
    // Returning false for an unchanged cursor lets the caller skip redrawing the band.
    if (cursor == corner_)
        return false;
    corner_ = cursor;
    // Move puts a box of the starting size at the cursor. Size stretches from the fixed origin to
    // the cursor, so a cursor above or left of the origin gives an inverted box.
    if (mode_ == Mode::Move)
        box_ = {cursor.x, cursor.y, cursor.x + width_, cursor.y + height_};
    else
        box_ = {origin_.x, origin_.y, cursor.x, cursor.y};
    return true;
}

} // namespace vistel
