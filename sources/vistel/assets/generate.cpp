// Writes the library's generated resources: the tool, alert and texture
// bitmaps and the palette for its resource script, the font file for the
// folder of the programs, and two bitmaps the Windows tests load.
//   vistel_assets <resource folder> <font file>
#include <cstdio>
#include <fstream>
#include <string>
#include "bmp_file.h"
#include "font_file.h"
#include "pictures.h"

using namespace vistel::assets;

namespace {

bool write(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "vistel_assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::vector<Colour> textureTable() {
    std::vector<Colour> table = paletteColours();
    table.resize(256, Colour{0, 0, 0});
    return table;
}

// Test bitmaps: 8 bits with only two colours in the table, and 24 bits.
Raster checker() {
    Raster r(4, 2, 0);
    for (int x = 0; x < 4; ++x)
        r.set(x, 0, static_cast<uint8_t>(x % 2));
    return r;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vistel_assets <resource folder> <font file>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = true;
    for (const Picture &p : toolPictures())
        ok &= write(folder + "tool" + std::to_string(p.id) + ".bmp", bitmapFile(p.pixels, 4, vgaColours()));
    for (const Picture &p : alertPictures())
        ok &= write(folder + "alert" + std::to_string(p.id) + ".bmp", bitmapFile(p.pixels, 4, vgaColours()));
    ok &= write(folder + "texture.bmp", bitmapFile(stoneTexture(), 8, textureTable()));
    ok &= write(folder + "palette.pal", paletteFile());
    const std::vector<Colour> redBlue = {{255, 0, 0}, {0, 0, 255}};
    ok &= write(folder + "test_two_colours.bmp", bitmapFile(checker(), 8, redBlue, 2));
    ok &= write(folder + "test_true_colour.bmp", bitmapFile(checker(), 24, redBlue));
    ok &= write(argv[2], fontFile(digitFont()));
    return ok ? 0 : 1;
}
