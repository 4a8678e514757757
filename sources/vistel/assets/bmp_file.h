// Windows bitmap files (BITMAPFILEHEADER, BITMAPINFOHEADER, colour table,
// rows bottom-up).
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "raster.h"

namespace vistel::assets {

struct Colour {
    uint8_t red, green, blue;
};

// The file image of `picture` with `bits` (4, 8 or 24) per pixel. Up to 8
// bits the colour table holds `table` (2^bits entries, padded with black,
// or `clrUsed` entries when that is not 0, also written as biClrUsed); at
// 24 bits each pixel is written as its colour in `table`.
std::vector<uint8_t> bitmapFile(const Raster &picture, int bits, const std::vector<Colour> &table,
                                uint32_t clrUsed = 0);

} // namespace vistel::assets
