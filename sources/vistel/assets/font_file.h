// Bitmap font resource files (.FON): one raster font (the Windows 2.0 font
// format) inside a 16-bit module that holds nothing but its resources.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vistel::assets {

// A fixed-pitch raster font of characters firstChar .. firstChar + n - 1;
// each glyph is `height` rows of `width` pixels (at most 8), row-major,
// nonzero for ink.
struct RasterFont {
    std::string face;
    std::string moduleName;   // the module's own name, at most 8 characters
    std::string copyright;
    int width, height;
    int ascent, internalLeading;
    int points;               // nominal size at 96 dots per inch
    uint8_t firstChar, defaultChar, breakChar;
    std::vector<std::vector<uint8_t>> glyphs;
};

// The font resource itself (the .FNT image).
std::vector<uint8_t> fontResource(const RasterFont &font);
// The whole .FON file: MZ stub, NE header, resource table with the font
// directory and the font, the module description "FONTRES 100,96,96 : face".
std::vector<uint8_t> fontFile(const RasterFont &font);

// Offsets inside the font resource (Windows 2.0 layout).
constexpr size_t kFntHeaderSize = 118;
constexpr size_t kFntDirEntrySize = 113; // the header up to dfFace, then dfReserved

} // namespace vistel::assets
