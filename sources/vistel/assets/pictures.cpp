/*
 * Draws the editor's tool and alert pictures, the stone texture and the digit font, and builds the
 * colour tables and palette file the generator writes. Each tool picture starts from the same
 * raised 24-pixel button face and paints shapes over it in order, so later shapes cover earlier
 * ones; outlines come from a larger black shape under a smaller coloured one. Alert signs sit in a
 * 48 by 64 bitmap around one centre. The texture takes its pixels from the palette's grey ramp,
 * and paletteFile writes those same palette colours as a RIFF palette.
 */
#include "pictures.h"
#include <cmath>
#include <iterator>
#include <numbers>
#include "binary_writer.h"
#include "glyphs.h"

namespace vistel::assets {

namespace {

constexpr int kToolSize = 24;
constexpr int kAlertWidth = 48, kAlertHeight = 64;
constexpr int kTextureWidth = 56, kTextureHeight = 54;
constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51; // 0, 51, ..., 255
constexpr uint8_t kGreyLevels[] = {16,  32,  48,  64,  80,  96,  112, 128, 144, 160,
                                   168, 176, 184, 192, 200, 208, 216, 224, 232, 240};
// The cube fills palette indices 0 to 215 (6 * 6 * 6), so the first grey is index 216 and the
// twenty greys end at 235.
constexpr int kGreyBase = kCubeLevels * kCubeLevels * kCubeLevels; // first grey in the palette

// A raised button face: light grey, white top and left, grey bottom and right.
Raster buttonFace() {
    Raster r(kToolSize, kToolSize, kLightGrey);
    r.fillRect(0, 0, kToolSize, 1, kWhite);
    r.fillRect(0, 0, 1, kToolSize, kWhite);
    // The grey edges are painted after the white ones, so the bottom-left and top-right corner
    // pixels, shared by both, end grey.
    r.fillRect(0, kToolSize - 1, kToolSize, kToolSize, kGrey);
    r.fillRect(kToolSize - 1, 0, kToolSize, kToolSize, kGrey);
    return r;
}

Raster textTool() {
    Raster r = buttonFace();
    r.fillRect(11, 6, 13, 18, kBlack);
    r.fillRect(8, 5, 11, 6, kBlack);
    r.fillRect(13, 5, 16, 6, kBlack);
    r.fillRect(8, 18, 11, 19, kBlack);
    r.fillRect(13, 18, 16, 19, kBlack);
    return r;
}

Raster arrowTool() {
    Raster r = buttonFace();
    // The white polygon is drawn inside the black one after it, leaving a black outline; swapping
    // the two calls would hide the outline.
    r.polygon({{7, 4}, {7, 19}, {10.5, 15.5}, {13.5, 21}, {16, 20}, {13, 14.5}, {18, 14.5}}, kBlack);
    r.polygon({{8.2, 7}, {8.2, 16.4}, {10.8, 13.8}, {14, 19.5}, {14.6, 19.2}, {11.6, 13.4}, {15.2, 13.4}}, kWhite);
    return r;
}

Raster pencilTool() {
    Raster r = buttonFace();
    r.line({17, 6}, {8, 15}, 5.2, kBlack);
    r.line({17, 6}, {8, 15}, 3.0, kYellow);
    r.line({18.5, 4.5}, {16.5, 6.5}, 3.0, kRed);
    r.polygon({{5.5, 13.5}, {9.5, 17.5}, {4, 19.5}}, kOlive);
    r.polygon({{4, 19.5}, {5, 17.8}, {5.7, 18.5}}, kBlack);
    return r;
}

Raster eraserTool() {
    Raster r = buttonFace();
    r.polygon({{4, 15}, {12, 7}, {20, 7}, {12, 15}}, kBlack);
    r.polygon({{4, 15}, {12, 15}, {12, 19}, {4, 19}}, kBlack);
    r.polygon({{12, 15}, {20, 7}, {20, 11}, {12, 19}}, kBlack);
    r.polygon({{6.5, 14}, {12.5, 8}, {17.5, 8}, {11.5, 14}}, kWhite);
    r.fillRect(5, 16, 11, 18, kMagenta);
    r.polygon({{13, 16}, {19, 10}, {19, 11}, {13, 17}}, kPurple);
    return r;
}

Raster handTool() {
    Raster r = buttonFace();
    const double fingers[][2] = {{7.5, 6}, {10.5, 4}, {13.5, 4.5}, {16.5, 7}};
    for (const auto &f : fingers)
        r.line({f[0], f[1]}, {f[0], 13}, 3.6, kBlack);
    r.line({5, 12}, {8, 17}, 3.6, kBlack);
    r.polygon({{5.8, 12}, {18.3, 12}, {17.5, 19}, {14, 21.5}, {9, 21.5}, {7, 18}}, kBlack);
    for (const auto &f : fingers)
        r.line({f[0], f[1]}, {f[0], 13}, 1.6, kWhite);
    r.line({5, 12}, {8, 17}, 1.6, kWhite);
    r.polygon({{7, 12.5}, {17.2, 12.5}, {16.6, 18.5}, {13.5, 20.5}, {9.5, 20.5}, {8, 17.5}}, kWhite);
    return r;
}

Raster rightArrowTool() {
    Raster r = buttonFace();
    r.polygon({{4, 9.5}, {12, 9.5}, {12, 5}, {20, 12}, {12, 19}, {12, 14.5}, {4, 14.5}}, kBlack);
    r.polygon({{5.2, 10.7}, {13.2, 10.7}, {13.2, 7.6}, {18.2, 12}, {13.2, 16.4}, {13.2, 13.3}, {5.2, 13.3}}, kNavy);
    return r;
}

Raster selectionTool() {
    Raster r = buttonFace();
    constexpr int left = 4, top = 5, right = 19, bottom = 18;
    for (int x = left; x <= right; ++x) { // dashes two pixels long
        // Two-pixel dashes: x = 4 and 5 give 2 % 2 = 0, black; x = 6 and 7 give 1, light grey. The
        // vertical pass runs second, so it decides the corner pixels.
        const uint8_t colour = (x / 2) % 2 ? kLightGrey : kBlack;
        r.set(x, top, colour);
        r.set(x, bottom, colour);
    }
    for (int y = top; y <= bottom; ++y) {
        const uint8_t colour = (y / 2) % 2 ? kLightGrey : kBlack;
        r.set(left, y, colour);
        r.set(right, y, colour);
    }
    return r;
}

Raster magnifierTool() {
    Raster r = buttonFace();
    r.line({13.5, 13.5}, {19.5, 19.5}, 3.5, kBlack);
    r.disc(10, 10, 6.2, kBlack);
    r.disc(10, 10, 4.4, kCyan);
    r.disc(8.6, 8.4, 1.3, kWhite);
    return r;
}

Raster scissorsTool() {
    Raster r = buttonFace();
    r.line({14.5, 3}, {9, 15}, 2.2, kGrey);
    r.line({9.5, 3}, {15, 15}, 2.2, kGrey);
    r.line({14.5, 3}, {9, 15}, 1.0, kBlack);
    r.line({9.5, 3}, {15, 15}, 1.0, kBlack);
    r.ring(8, 17.5, 3.6, 1.8, kRed);
    r.ring(16, 17.5, 3.6, 1.8, kRed);
    r.set(12, 10, kBlack);
    return r;
}

// Alert pictures: a 32-pixel sign centred at (18, 24), the part of the
// 48-pixel-wide bitmap the 24-unit-wide picture control shows.
constexpr double kSignX = 18, kSignY = 24, kSignRadius = 16;

Raster alertBase(uint8_t fill) {
    Raster r(kAlertWidth, kAlertHeight, kLightGrey);
    r.disc(kSignX, kSignY, kSignRadius, kBlack);
    // The fill disc is 1.2 pixels smaller, leaving a black rim of that width.
    r.disc(kSignX, kSignY, kSignRadius - 1.2, fill);
    return r;
}

Raster stopPicture() {
    Raster r(kAlertWidth, kAlertHeight, kLightGrey);
    std::vector<Vertex> octagon, inner;
    for (int i = 0; i < 8; ++i) {
        // Vertices at 22.5 degrees plus multiples of 45 sit in pairs either side of each axis, so
        // the octagon has a flat top, bottom and sides; the inner one is 1.3 pixels smaller to
        // leave the black rim.
        const double angle = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
        octagon.push_back({kSignX + kSignRadius * std::cos(angle), kSignY + kSignRadius * std::sin(angle)});
        inner.push_back({kSignX + (kSignRadius - 1.3) * std::cos(angle), kSignY + (kSignRadius - 1.3) * std::sin(angle)});
    }
    r.polygon(octagon, kBlack);
    r.polygon(inner, kRed);
    // The raised hand: four fingers, a thumb, the palm.
    const double fingers[][2] = {{12.5, 13}, {16, 11}, {19.5, 11.5}, {23, 14}};
    for (const auto &f : fingers)
        r.line({f[0], f[1]}, {f[0], 24}, 3.0, kWhite);
    r.line({9, 23}, {13, 28}, 3.0, kWhite);
    r.polygon({{11, 22}, {24.5, 22}, {24, 30}, {20, 34}, {15, 34}, {12.5, 30}}, kWhite);
    return r;
}

Raster questionPicture() {
    Raster r = alertBase(kGreen);
    r.arc(kSignX, 19, 7.5, 4.0, 150.0, 430.0, kWhite); // the hook, open at the lower left
    r.fillRect(16, 23, 20, 30, kWhite);
    r.fillRect(16, 32, 20, 36, kWhite);
    return r;
}

Raster exclamationPicture() {
    Raster r(kAlertWidth, kAlertHeight, kLightGrey);
    r.polygon({{kSignX, 7}, {kSignX + 17, 38}, {kSignX - 17, 38}}, kBlack);
    r.polygon({{kSignX, 10}, {kSignX + 14.6, 36.6}, {kSignX - 14.6, 36.6}}, kYellow);
    r.polygon({{16, 17}, {20, 17}, {19.2, 29}, {16.8, 29}}, kBlack);
    r.fillRect(16, 31, 20, 35, kBlack);
    return r;
}

Raster informationPicture() {
    Raster r = alertBase(kBlue);
    r.fillRect(16, 13, 20, 17, kWhite);
    r.fillRect(16, 19, 20, 34, kWhite);
    r.fillRect(14, 19, 16, 21, kWhite);
    r.fillRect(14, 32, 22, 34, kWhite);
    return r;
}

// A repeatable pseudo-random value in [0, 1) for a lattice point.
double latticeNoise(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps modulo 2^32; only the low 16 bits are kept, so the result runs
    // from 0 to 65535 / 65536, never 1, and the same x, y and seed always give the same value.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65536.0;
}

// Smooth noise over cells of cw x ch pixels that wraps at the texture's
// edges (both sizes divide the texture), so the tiles join without seams.
double tiledNoise(int x, int y, int cw, int ch, uint32_t seed) {
    // Cells of 14 by 18 pixels give 56 / 14 = 4 columns and 54 / 18 = 3 rows; cells of 7 by 6 give
    // 8 by 9.
    const int columns = kTextureWidth / cw, rows = kTextureHeight / ch;
    const double fx = static_cast<double>(x) / cw, fy = static_cast<double>(y) / ch;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double tx = fx - x0, ty = fy - y0;
    // Taking lattice indices modulo the counts wraps the right and bottom edges: at x = 55 with
    // 14-pixel cells, x0 = 3 and x0 + 1 = 4 becomes 0, the lattice column that x = 0 starts from.
    auto at = [&](int cx, int cy) { return latticeNoise(cx % columns, cy % rows, seed); };
    // The curve t * t * (3 - 2t) has zero slope at 0 and 1, so neighbouring cells join without
    // visible creases.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * smooth(tx);
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * smooth(tx);
    return top + (bottom - top) * smooth(ty);
}

} // namespace

const std::vector<Colour> &vgaColours() {
    // Sixteen colours, one per 4-bit index, built once and returned by reference.
    static const std::vector<Colour> colours = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
        {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    return colours;
}

const std::vector<Colour> &paletteColours() {
    static const std::vector<Colour> colours = [] {
        std::vector<Colour> c;
        // Red varies slowest, so colour (r, g, b) in steps of 51 sits at index 36r + 6g + b; (51,
        // 102, 255) is 36 + 12 + 5 = 53. That gives 236 colours in all, which textureTable pads to
        // 256 for the 8-bit texture.
        for (int r = 0; r < kCubeLevels; ++r)
            for (int g = 0; g < kCubeLevels; ++g)
                for (int b = 0; b < kCubeLevels; ++b)
                    c.push_back({static_cast<uint8_t>(r * kCubeStep), static_cast<uint8_t>(g * kCubeStep),
                                 static_cast<uint8_t>(b * kCubeStep)});
        for (uint8_t level : kGreyLevels)
            c.push_back({level, level, level});
        return c;
    }();
    return colours;
}

std::vector<uint8_t> paletteFile() {
    const auto &colours = paletteColours();
    // dataSize counts the two 16-bit words before the entries plus 4 bytes per colour: 4 + 4 * 236
    // = 948; the RIFF size adds the 4-byte form type and the chunk's 8-byte id and size.
    const uint32_t dataSize = 4 + 4 * static_cast<uint32_t>(colours.size());
    BinaryWriter out;
    out.bytes("RIFF");
    out.u32(4 + 8 + dataSize);
    out.bytes("PAL data");
    out.u32(dataSize);
    out.u16(0x0300);
    out.u16(static_cast<uint16_t>(colours.size()));
    for (const Colour &c : colours) {
        out.u8(c.red);
        out.u8(c.green);
        out.u8(c.blue);
        out.u8(0);
    }
    return out.take();
}

std::vector<Picture> toolPictures() {
    // The generator turns these ids into file names, such as tool105.bmp.
    return {{105, "text", textTool()},          {123, "arrow", arrowTool()},
            {124, "pencil", pencilTool()},      {125, "eraser", eraserTool()},
            {126, "hand", handTool()},          {127, "rightarrow", rightArrowTool()},
            {128, "selection", selectionTool()}, {129, "magnifier", magnifierTool()},
            {130, "scissors", scissorsTool()}};
}

std::vector<Picture> alertPictures() {
    return {{32513, "stop", stopPicture()},
            {32514, "question", questionPicture()},
            {32515, "exclamation", exclamationPicture()},
            {32516, "information", informationPicture()}};
}

Raster stoneTexture() {
    // Light grey stone: two octaves of smooth noise around 0xC0, with a few
    // darker grains; each pixel takes the nearest of the palette's greys.
    Raster r(kTextureWidth, kTextureHeight, 0);
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x) {
            // The first octave moves the level by up to 13 either side of 192 and the second by up
            // to 7, so most pixels fall between about 179 and 205; where the grain noise is below
            // 0.04, about 4 percent of pixels, the level drops by 28 more.
            double level = 192 + 26 * (tiledNoise(x, y, 14, 18, 1) - 0.5) + 14 * (tiledNoise(x, y, 7, 6, 2) - 0.5);
            if (latticeNoise(x, y, 3) < 0.04)
                level -= 28;
            int best = 0;
            for (int i = 1; i < static_cast<int>(std::size(kGreyLevels)); ++i)
                if (std::abs(kGreyLevels[i] - level) < std::abs(kGreyLevels[best] - level))
                    best = i;
            r.set(x, y, static_cast<uint8_t>(kGreyBase + best));
        }
    return r;
}

RasterFont digitFont() {
    constexpr int kWidth = 6, kHeight = 12; // 5-pixel glyphs and a blank column
    constexpr int kTopRows = 3;             // above the capitals: the internal leading and a gap
    constexpr int kAscent = 10, kInternalLeading = 2;
    // 12 pixels at 96 dots per inch are 12 * 72 / 96 = 9 points.
    constexpr int kPoints = 9;              // 12 pixels at 96 dots per inch
    RasterFont font{"RovEdazi", "ZIVUZOVI", "Drawn for the sequencer libraries", kWidth, kHeight,
                    kAscent, kInternalLeading, kPoints, ' ', '?', ' ', {}};
    for (const GlyphDrawing &drawing : kGlyphs) {
        std::vector<uint8_t> glyph(kWidth * kHeight, 0);
        int row = kTopRows, column = 0;
        // Rows of a drawing are separated by spaces and start at row 3; every other character
        // fills the next column, with ink only for '#'.
        for (const char *p = drawing.rows; *p; ++p) {
            if (*p == ' ') {
                ++row;
                column = 0;
            } else {
                glyph[row * kWidth + column++] = *p == '#';
            }
        }
        font.glyphs.push_back(glyph);
    }
    return font;
}

} // namespace vistel::assets
