// Draws the library's 14 bitmap resources and writes them as
// <directory>/bitmap_<id>.bmp. Everything is computed from code, with a
// fixed-seed generator for texture, so the files are the same at every run.
//   make_bitmaps <directory>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include "canvas.h"

using namespace tonalis::art;

namespace {

constexpr Colour kTransparent{255, 0, 0}; // drawn around shapes; the dialogs blit it away
constexpr double kPi = 3.14159265358979323846;

// A small linear congruential generator: the texture is the same every run.
class Texture {
public:
    int next(int range) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(range));
    }

private:
    uint32_t state_ = 20240611u;
};

bool write(const std::string &directory, int id, const Canvas &canvas) {
    const std::string path = directory + "/bitmap_" + std::to_string(id) + ".bmp";
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const std::vector<uint8_t> bytes = canvas.bmpFile();
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// The GS or XG badge: a dark plate with a frame and two big letters on the
// transparent colour.
Canvas logo(const std::string &letters, Colour accent) {
    Canvas c(134, 54, 4, standardPalette16());
    c.fill(c.index(kTransparent));
    c.fillRect(2, 2, 132, 52, c.index({0, 0, 0}));
    c.bevel(2, 2, 132, 52, c.index({255, 255, 255}), c.index({128, 128, 128}));
    c.bevel(4, 4, 130, 50, c.index(accent), c.index(accent));
    constexpr int kScale = 6;
    const int textWidth = (2 * 6 - 1) * kScale;
    c.text((134 - textWidth) / 2 + 2, 8 + 2, letters, kScale, c.index({128, 128, 128})); // shadow
    c.text((134 - textWidth) / 2, 8, letters, kScale, c.index(accent));
    return c;
}

// A push button face: raised (normal), sunken (pressed) or with a lit lamp.
Canvas button(int width, int height, bool pressed, bool lit, const std::string &letter) {
    Canvas c(width, height, 8, palette256());
    const uint8_t face = c.index(pressed ? Colour{90, 90, 96} : Colour{150, 150, 158});
    c.fill(face);
    const uint8_t light = c.index({235, 235, 240}), dark = c.index({40, 40, 44});
    c.bevel(0, 0, width, height, pressed ? dark : light, pressed ? light : dark);
    c.bevel(1, 1, width - 1, height - 1, pressed ? c.index({70, 70, 74}) : c.index({200, 200, 205}),
            pressed ? c.index({170, 170, 175}) : c.index({100, 100, 105}));
    if (lit) {
        c.fillRect(width / 2 - 3, height / 2 - 2, width / 2 + 3, height / 2 + 2, c.index({255, 200, 40}));
        c.bevel(width / 2 - 4, height / 2 - 3, width / 2 + 4, height / 2 + 3, c.index({255, 240, 150}),
                c.index({150, 90, 0}));
    }
    if (!letter.empty()) {
        const int offset = pressed ? 1 : 0;
        c.text(width / 2 - 2 + offset, height / 2 - 3 + offset, letter, 1, c.index({10, 10, 40}));
    }
    return c;
}

// The portamento switch: a slot with a lever down (off) or up and lit (on).
Canvas toggle(bool on) {
    Canvas c(10, 22, 8, palette256());
    c.fill(c.index({60, 60, 66}));
    c.bevel(0, 0, 10, 22, c.index({30, 30, 34}), c.index({200, 200, 205}));
    c.fillRect(3, 3, 7, 19, c.index({10, 10, 12}));
    const int top = on ? 2 : 12;
    c.fillRect(2, top, 8, top + 8, c.index(on ? Colour{255, 200, 40} : Colour{170, 170, 178}));
    c.bevel(2, top, 8, top + 8, c.index({240, 240, 245}), c.index({50, 50, 55}));
    return c;
}

// The dialog background: a dark steel plate with brushed texture, a frame
// and grooves that mark out the panel areas.
Canvas background() {
    Canvas c(400, 378, 8, palette256());
    Texture texture;
    for (int y = 0; y < c.height(); ++y) {
        const int base = 40 + (y * 30) / c.height();
        for (int x = 0; x < c.width(); ++x) {
            const int grain = texture.next(9) - 4;
            c.set(x, y, c.index({static_cast<uint8_t>(base + grain), static_cast<uint8_t>(base + 6 + grain),
                                 static_cast<uint8_t>(base + 20 + grain)}));
        }
    }
    const uint8_t light = c.index({120, 126, 140}), dark = c.index({12, 14, 20});
    c.bevel(0, 0, 400, 378, light, dark);
    c.bevel(1, 1, 399, 377, light, dark);
    for (int y : {94, 189, 283}) {
        c.line(6, y, 393, y, dark);
        c.line(6, y + 1, 393, y + 1, light);
    }
    return c;
}

// A line along a radius of a square canvas's centre, from `inner` to
// `outer`, at `degrees` (screen angles: clockwise from 3 o'clock).
void radialLine(Canvas &c, int centre, double inner, double outer, double degrees, uint8_t index) {
    const double radians = degrees * kPi / 180;
    auto at = [&](double radius, double (*axis)(double)) {
        return centre + static_cast<int>(std::lround(radius * axis(radians)));
    };
    c.line(at(inner, std::cos), at(inner, std::sin), at(outer, std::cos), at(outer, std::sin), index);
}

// The knob face: a shaded disc with grip marks on the transparent colour.
Canvas knobFace() {
    Canvas c(32, 32, 4, standardPalette16());
    c.fill(c.index(kTransparent));
    c.disc(16, 16, 15.5, c.index({0, 0, 0}));
    c.disc(16, 16, 14.5, c.index({128, 128, 128}));
    c.disc(15, 15, 11.5, c.index({192, 192, 192}));
    c.disc(16, 16, 10.5, c.index({128, 128, 128}));
    for (int mark = 0; mark < 12; ++mark)
        radialLine(c, 16, 12, 14, mark * 30, c.index({0, 0, 0}));
    return c;
}

// The knob bezel: a ring with a scale of ticks, transparent inside and out.
Canvas knobBezel() {
    Canvas c(40, 40, 4, standardPalette16());
    c.fill(c.index(kTransparent));
    c.disc(20, 20, 19.5, c.index({128, 128, 128}));
    c.disc(20, 20, 18.5, c.index({0, 0, 0}));
    c.disc(20, 20, 16.5, c.index(kTransparent));
    // Scale ticks from 7 o'clock to 5 o'clock, the knob's travel.
    for (int tick = 0; tick <= 10; ++tick)
        radialLine(c, 20, 17, 19, 135 + tick * 27, c.index({255, 255, 255}));
    return c;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bitmaps <directory>\n");
        return 2;
    }
    const std::string directory = argv[1];
    const struct {
        int id;
        Canvas canvas;
    } bitmaps[] = {
        {100, logo("GS", {255, 255, 0})},
        {101, logo("XG", {0, 255, 255})},
        {200, button(18, 12, false, false, "")},
        {201, button(18, 12, true, false, "")},
        {202, button(18, 12, false, true, "")},
        {203, button(20, 20, false, false, "L")},
        {204, button(20, 20, true, false, "L")},
        {205, button(20, 20, false, false, "M")},
        {206, button(20, 20, true, false, "M")},
        {207, toggle(false)},
        {208, toggle(true)},
        {209, background()},
        {210, knobFace()},
        {211, knobBezel()},
    };
    for (const auto &bitmap : bitmaps) {
        if (!write(directory, bitmap.id, bitmap.canvas)) {
            std::fprintf(stderr, "make_bitmaps: cannot write bitmap %d into %s\n", bitmap.id, directory.c_str());
            return 1;
        }
    }
    return 0;
}
