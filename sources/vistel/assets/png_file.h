// PNG files of 24-bit pictures, for the documentation's screenshots: the
// image data is stored uncompressed in the deflate stream, which every
// reader accepts.
#pragma once
#include <cstdint>
#include <vector>

namespace vistel::assets {

// `rgb` holds width * height pixels, row by row from the top, three bytes
// each (red, green, blue).
std::vector<uint8_t> pngFile(int width, int height, const std::vector<uint8_t> &rgb);

} // namespace vistel::assets
