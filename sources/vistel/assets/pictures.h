// The library's pictures and palette, drawn from code.
#pragma once
#include <string>
#include <vector>
#include "bmp_file.h"
#include "font_file.h"
#include "raster.h"

namespace vistel::assets {

// The sixteen colours of the 4-bit pictures, in the usual order.
enum Vga : uint8_t {
    kBlack, kDarkRed, kDarkGreen, kOlive, kNavy, kPurple, kTeal, kLightGrey,
    kGrey, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite
};
const std::vector<Colour> &vgaColours();

// The 236 colours of the palette resource: a 6 x 6 x 6 colour cube, then 20 greys.
const std::vector<Colour> &paletteColours();
// The RIFF palette file image of those colours.
std::vector<uint8_t> paletteFile();

// A named picture: resource id and the pixels with their bit depth.
struct Picture {
    int id;
    std::string name;
    Raster pixels;
};
// The 24 x 24 tool buttons (resources 105, 123-130).
std::vector<Picture> toolPictures();
// The 48 x 64 alert pictures (resources 32513-32516) on light grey.
std::vector<Picture> alertPictures();
// The 56 x 54 stone texture (resource 10000), indices into paletteColours().
Raster stoneTexture();

// The digit font "RovEdazi" from the hand-drawn glyphs.
RasterFont digitFont();

} // namespace vistel::assets
