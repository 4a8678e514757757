// A small indexed-colour canvas for drawing the library's pictures from
// code: every shape is decided per pixel centre, so the results are exact
// and the same on every machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vistel::assets {

struct Vertex {
    double x, y;
};

class Raster {
public:
    Raster(int width, int height, uint8_t background);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void set(int x, int y, uint8_t colour); // outside the canvas: nothing

    // Pixels with left <= x < right and top <= y < bottom.
    void fillRect(int left, int top, int right, int bottom, uint8_t colour);
    void frameRect(int left, int top, int right, int bottom, uint8_t colour);
    // Pixel centres within `radius` of the centre, or between the two radii.
    void disc(double cx, double cy, double radius, uint8_t colour);
    void ring(double cx, double cy, double outer, double inner, uint8_t colour);
    // A ring cut to the angles [from, to] in degrees, 0 pointing right and
    // counting clockwise on screen (y grows downwards).
    void arc(double cx, double cy, double outer, double inner, double from, double to, uint8_t colour);
    // Pixel centres inside the polygon (even-odd rule).
    void polygon(const std::vector<Vertex> &points, uint8_t colour);
    // A stroke of the given width between two points, with round ends.
    void line(Vertex from, Vertex to, double width, uint8_t colour);

    const std::vector<uint8_t> &pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

} // namespace vistel::assets
