/*
 * Implements a palette image that stores one palette index per byte in a row-major vector,
 * whatever the bit depth, and packs pixels to 4 bits only when bmpFile writes them. Every drawing
 * primitive goes through set, which drops coordinates outside the canvas, so shapes may run past
 * the edges. Colours become indices by a nearest-match search over the palette. bmpFile writes the
 * headers, the palette and padded bottom-up rows, and the file also supplies the 16- and
 * 256-colour palettes.
 */
#include "canvas.h"
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tonalis::art {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPaletteEntrySize = 4;

// Little-endian: low byte first, so 0x1234 is written as 34 12.
void put16(std::vector<uint8_t> &out, uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back(value >> 8 & 0xFF);
}
// Writes the low half, then the high half, so 0x12345678 is written as 78 56 34 12.
void put32(std::vector<uint8_t> &out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The 5 x 7 font: seven rows of five columns per character.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
struct Glyph {
    char character;
    const char *rows[kGlyphHeight];
};
// Only the letters the bitmaps use are defined; text skips any other character.
constexpr Glyph kFont[] = {
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
};

// Linear search over the font, returning null for characters it does not hold.
const Glyph *glyph(char c) {
    for (const Glyph &g : kFont)
        if (g.character == c)
            return &g;
    return nullptr;
}

} // namespace

Canvas::Canvas(int width, int height, int bitsPerPixel, std::vector<Colour> palette)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), palette_(std::move(palette)),
      pixels_(static_cast<size_t>(width) * height, 0) {
    // The palette size must be 2 to the power of the depth: 16 entries for 4 bits, 256 for 8. The
    // shift runs only when the depth is 4 or 8, because the first test short-circuits.
    if ((bitsPerPixel != 4 && bitsPerPixel != 8) || palette_.size() != (1u << bitsPerPixel))
        throw std::invalid_argument("4 or 8 bits per pixel with a full palette");
}

// Squared RGB distance; a later entry wins only if it is strictly nearer, so ties keep the lowest
// index. For example, {255,0,0} in the 16-colour palette gives index 9 at distance 0.
uint8_t Canvas::index(Colour colour) const {
    int best = 0;
    // A value of -1 means no entry has been measured yet, so the first entry always becomes the
    // first candidate.
    long bestDistance = -1;
    for (size_t i = 0; i < palette_.size(); ++i) {
        const long dr = palette_[i].red - colour.red, dg = palette_[i].green - colour.green,
                   db = palette_[i].blue - colour.blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<uint8_t>(best);
}

// Out-of-range pixels are ignored silently, so callers may draw shapes that extend past the edges.
void Canvas::set(int x, int y, uint8_t index) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        pixels_[static_cast<size_t>(y) * width_ + x] = index;
}

// There is no bounds check here, unlike set, so callers must pass coordinates inside the canvas.
uint8_t Canvas::at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

// The rectangle is half-open: right and bottom are exclusive, and nothing is drawn when right <=
// left or bottom <= top.
void Canvas::fillRect(int left, int top, int right, int bottom, uint8_t index) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            set(x, y, index);
}

// The frame lies on the outermost pixels of the half-open rectangle. The vertical pass runs
// second, so the top-right corner ends up dark and the bottom-left corner ends up light.
void Canvas::bevel(int left, int top, int right, int bottom, uint8_t light, uint8_t dark) {
    for (int x = left; x < right; ++x) {
        set(x, top, light);
        set(x, bottom - 1, dark);
    }
    for (int y = top; y < bottom; ++y) {
        set(left, y, light);
        set(right - 1, y, dark);
    }
}

// Tests each pixel's centre (x + 0.5, y + 0.5) against the circle and scans the whole canvas. With
// centre 16 and radius 15.5 on a 32-pixel canvas, the fill reaches every edge pixel whose centre
// is within range.
void Canvas::disc(double centreX, double centreY, double radius, uint8_t index) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
            if (dx * dx + dy * dy <= radius * radius)
                set(x, y, index);
        }
}

// An integer line that works in all directions, using one combined error term; both endpoints are
// drawn.
void Canvas::line(int x0, int y0, int x1, int y1, uint8_t index) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set(x0, y0, index);
        if (x0 == x1 && y0 == y1)
            return;
        // Both steps can fire in the same iteration, which gives a diagonal move.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::text(int left, int top, const std::string &text, int scale, uint8_t index) {
    int x = left;
    for (char c : text) {
        if (const Glyph *g = glyph(c))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int column = 0; column < kGlyphWidth; ++column)
                    if (g->rows[row][column] == '#')
                        fillRect(x + column * scale, top + row * scale, x + (column + 1) * scale,
                                 top + (row + 1) * scale, index);
        // The pen advances six font columns for every character, known or not, which leaves a
        // one-column gap between letters.
        x += (kGlyphWidth + 1) * scale;
    }
}

std::vector<uint8_t> Canvas::bmpFile() const {
    // Each row is padded to a multiple of 4 bytes. A width of 134 at 4 bits gives (536 + 31) / 32
    // * 4 = 68 bytes.
    const uint32_t rowBytes = ((static_cast<uint32_t>(width_) * bitsPerPixel_ + 31) / 32) * 4;
    const uint32_t paletteBytes = static_cast<uint32_t>(palette_.size()) * kPaletteEntrySize;
    // With 16 colours the pixel data starts at 14 + 40 + 64 = 118.
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
    const uint32_t imageBytes = rowBytes * height_;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The total file size, followed by the reserved zero field.
    put32(out, offset + imageBytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, kInfoHeaderSize);
    put32(out, width_);
    put32(out, height_); // positive: bottom-up rows
    // One plane, then the bit depth.
    put16(out, 1);
    put16(out, bitsPerPixel_);
    put32(out, 0); // BI_RGB
    put32(out, imageBytes);
    put32(out, 2835); // 72 dots per inch
    put32(out, 2835);
    // The count of colours used, then 0 for the count of important colours.
    put32(out, static_cast<uint32_t>(palette_.size()));
    put32(out, 0);
    // Palette entries are written in blue, green, red, zero order.
    for (const Colour &c : palette_) {
        out.push_back(c.blue);
        out.push_back(c.green);
        out.push_back(c.red);
        out.push_back(0);
    }
    // The last canvas row is written first, to match the positive height in the header.
    for (int y = height_ - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width_; ++x) {
            if (bitsPerPixel_ == 8)
                row[x] = at(x, y);
            else
                row[x / 2] |= at(x, y) << (x % 2 ? 0 : 4);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<Colour> standardPalette16() {
    return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
            {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

// 16 + 3 × 80 = 256 entries. Each ramp runs from i = 0 to i = 79 inclusive; for example, the last
// grey is 79 * 255 / 79 = 255.
std::vector<Colour> palette256() {
    std::vector<Colour> palette = standardPalette16();
    // 80 greys, then 80 steel blues, then 80 warm tones for lit parts.
    for (int i = 0; i < 80; ++i) {
        const auto v = static_cast<uint8_t>(i * 255 / 79);
        palette.push_back({v, v, v});
    }
    for (int i = 0; i < 80; ++i)
        palette.push_back({static_cast<uint8_t>(i * 120 / 79), static_cast<uint8_t>(i * 150 / 79),
                           static_cast<uint8_t>(40 + i * 215 / 79)});
    for (int i = 0; i < 80; ++i)
        palette.push_back({static_cast<uint8_t>(60 + i * 195 / 79), static_cast<uint8_t>(30 + i * 190 / 79),
                           static_cast<uint8_t>(i * 60 / 79)});
    return palette;
}

} // namespace tonalis::art
