// Rectangle arithmetic of the drawing primitives: frames, tiles, screws,
// the standard button, boxes by control identifier, rubber-band tracking.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vistel {

struct Point {
    int32_t x = 0, y = 0;
    bool operator==(const Point &) const = default;
};

// The platform's RECT: right and bottom lie just outside.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect &) const = default;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

// Adds the four amounts to left, top, right and bottom.
void stretchRect(Rect &rect, int32_t dLeft, int32_t dTop, int32_t dRight, int32_t dBottom);
// Moves every side inwards by `amount` (outwards when negative).
Rect shrunk(Rect rect, int32_t amount);
// left <= x < right and top <= y < bottom.
bool contains(const Rect &rect, Point point);
// The same area with left <= right and top <= bottom.
Rect normalised(Rect rect);

// Removes leading and trailing spaces (0x20 only) in place; null is left alone.
void trimSpaces(char *text);

// The white polyline of a frame, drawn from `start` through `corner` to
// `end` (the end point itself is not drawn).
struct Polyline {
    Point start, corner, end;
    bool operator==(const Polyline &) const = default;
};
// The sunken frame: grey frame, white along the bottom and the right.
Polyline sunkenHighlight(const Rect &rect);
// One ring of the raised frame: grey frame, white along the left and the top.
Polyline raisedHighlight(const Rect &rect);
constexpr int kRaisedRings = 2;

// Top-left corners of the whole tiles that cover `area`, row by row; tiles
// reach past the right and bottom edges rather than being cut.
std::vector<Point> tileOrigins(const Rect &area, int32_t tileWidth, int32_t tileHeight);

// Screw heads in the four corners: top-left, top-right, bottom-left, bottom-right.
constexpr int32_t kScrewSize = 7;
constexpr int kScrews = 4;
constexpr int kFirstScrewBitmap = 19; // tool-bitmap entries 19-22
std::array<Point, kScrews> screwOrigins(const Rect &rect);

// What a box identifier draws.
enum class BoxFill { None, Metal, LightGrey, Black, LibraryBitmap };
enum class BoxBorder { None, Sunken, Raised };
enum class BoxScrews { None, Opaque, Transparent };
struct BoxPlan {
    BoxFill fill = BoxFill::None;
    BoxBorder border = BoxBorder::None;
    BoxScrews screws = BoxScrews::None;
    bool operator==(const BoxPlan &) const = default;
};
// The identifiers are the ZBOX_* constants of vistel.h; those from
// ZBOX_FIRST_PICTURE up to the last resource number name library bitmaps.
constexpr uint32_t kLastResourceId = 0xFFFF;
// The plan of an owner-drawn box (ZBox) and of a fill only (ZFillRectDeg).
BoxPlan boxPlan(uint32_t identifier);
BoxPlan fillPlan(uint32_t identifier);

// The standard push button drawn inside its item rectangle: the rings on
// the two pixel rows inside the sunken frame, the face inside them.
enum class RingColour { None, Red, Green };
struct StdButtonLayout {
    RingColour rings = RingColour::None;
    std::array<Rect, 2> ringFrames{}; // framed with the ring colour, outer first
    Rect face;                        // light grey
    bool raisedStrips = false;        // unless pressed: dark-grey bottom, white top
    Rect bottomStrip, topStrip;
};
constexpr int32_t kStripRows = 2;
StdButtonLayout stdButtonLayout(const Rect &item, uint32_t itemData, bool pressed);

// Where a dialog goes to sit centred on the screen, a caption's height low.
Point centredPosition(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height,
                      int32_t captionHeight);

// Rubber-band tracking of a box with the mouse: moving keeps the size and
// follows the top-left corner; sizing keeps the top-left and follows the
// bottom-right corner. The box starts as it was, so a release without a move
// leaves it unchanged.
class BoxTracker {
public:
    enum class Mode { Move, Size };
    BoxTracker(const Rect &start, Mode mode);
    // The corner the cursor is put on.
    Point corner() const { return corner_; }
    const Rect &box() const { return box_; }
    // Follows the cursor; false when it has not left the tracked corner.
    bool follow(Point cursor);

private:
    Mode mode_;
    Point origin_;
    int32_t width_, height_;
    Point corner_;
    Rect box_;
};

} // namespace vistel
