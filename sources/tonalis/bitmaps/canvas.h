// A palette image drawn with a few primitives and written as a Windows
// bitmap file (4 or 8 bits per pixel), for the library's bitmap resources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tonalis::art {

struct Colour {
    uint8_t red, green, blue;
};

class Canvas {
public:
    // `bitsPerPixel` 4 (16 colours) or 8 (256 colours); the palette's size
    // must match. Starts filled with palette entry 0.
    Canvas(int width, int height, int bitsPerPixel, std::vector<Colour> palette);

    int width() const { return width_; }
    int height() const { return height_; }

    // Palette index of the entry nearest to a colour.
    uint8_t index(Colour colour) const;

    void set(int x, int y, uint8_t index);
    uint8_t at(int x, int y) const;
    void fill(uint8_t index) { fillRect(0, 0, width_, height_, index); }
    void fillRect(int left, int top, int right, int bottom, uint8_t index);
    // A one-pixel frame: light top and left edges, dark bottom and right.
    void bevel(int left, int top, int right, int bottom, uint8_t light, uint8_t dark);
    void disc(double centreX, double centreY, double radius, uint8_t index);
    void line(int x0, int y0, int x1, int y1, uint8_t index);
    // Text in the 5 x 7 pixel font, each font pixel `scale` pixels wide.
    void text(int left, int top, const std::string &text, int scale, uint8_t index);

    // The file: BITMAPFILEHEADER, BITMAPINFOHEADER, palette, bottom-up rows.
    std::vector<uint8_t> bmpFile() const;

private:
    int width_, height_, bitsPerPixel_;
    std::vector<Colour> palette_;
    std::vector<uint8_t> pixels_;
};

// The 16 colours of the standard Windows palette (black, dark red, ...,
// pure red at 9, ..., white at 15).
std::vector<Colour> standardPalette16();
// The 16 standard colours, then a 240-entry ramp of greys and blues.
std::vector<Colour> palette256();

} // namespace tonalis::art
