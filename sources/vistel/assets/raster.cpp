/*
 * Draws on Raster, an indexed canvas whose pixels are stored row by row at y * width + x.
 * Rectangles are filled cell by cell, while the round shapes, polygons and strokes test the centre
 * (x + 0.5, y + 0.5) of every canvas pixel, so each costs width * height tests. All writes go
 * through set, which drops points off the canvas, so shapes may run past the edges.
 */
#include "raster.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vistel::assets {

Raster::Raster(int width, int height, uint8_t background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void Raster::set(int x, int y, uint8_t colour) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

// Half-open bounds: an empty or inverted rectangle draws nothing.
void Raster::fillRect(int left, int top, int right, int bottom, uint8_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            set(x, y, colour);
}

void Raster::frameRect(int left, int top, int right, int bottom, uint8_t colour) {
    fillRect(left, top, right, top + 1, colour);
    fillRect(left, bottom - 1, right, bottom, colour);
    fillRect(left, top, left + 1, bottom, colour);
    fillRect(right - 1, top, right, bottom, colour);
}

// No distance can be at or below an inner radius of -1, so the centre pixel is included.
void Raster::disc(double cx, double cy, double radius, uint8_t colour) { ring(cx, cy, radius, -1.0, colour); }

void Raster::ring(double cx, double cy, double outer, double inner, uint8_t colour) {
    arc(cx, cy, outer, inner, 0.0, 360.0, colour);
}

void Raster::arc(double cx, double cy, double outer, double inner, double from, double to, uint8_t colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double distance = std::hypot(dx, dy);
            if (distance > outer || distance <= inner)
                continue;
            // atan2 gives (-180, 180]. Lifting angles below `from` by 360 lets the range 270 to
            // 360 include a pixel straight up, whose angle of -90 becomes 270.
            double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (angle < from)
                angle += 360.0;
            if (angle <= to)
                set(x, y, colour);
        }
}

void Raster::polygon(const std::vector<Vertex> &points, uint8_t colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            // Even-odd crossing test in which j trails i as the previous vertex, which closes the
            // polygon. Edges that do not straddle py, horizontal ones included, are skipped before
            // the division.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vertex &a = points[i], &b = points[j];
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            if (inside)
                set(x, y, colour);
        }
}

void Raster::line(Vertex from, Vertex to, double width, uint8_t colour) {
    const double half = width / 2.0;
    const double lx = to.x - from.x, ly = to.y - from.y;
    const double lengthSquared = lx * lx + ly * ly;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double px = x + 0.5 - from.x, py = y + 0.5 - from.y;
            // t is the projection onto the segment clamped to its ends, so the distance is to the
            // nearest point of the segment. A zero-length line becomes a disc around `from`.
            const double t = lengthSquared > 0 ? std::clamp((px * lx + py * ly) / lengthSquared, 0.0, 1.0) : 0.0;
            if (std::hypot(px - t * lx, py - t * ly) <= half)
                set(x, y, colour);
        }
}

} // namespace vistel::assets
