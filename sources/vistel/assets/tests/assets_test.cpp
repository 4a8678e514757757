// The generated files read back as the platform would read them.
#include <gtest/gtest.h>
#include <cstring>
#include "bmp_file.h"
#include "font_file.h"
#include "glyphs.h"
#include "palette.h"
#include "pictures.h"

namespace vistel::assets {
namespace {

// Little-endian reads, as the file formats store them.
uint16_t word(const std::vector<uint8_t> &d, size_t at) { return static_cast<uint16_t>(d[at] | d[at + 1] << 8); }
uint32_t dword(const std::vector<uint8_t> &d, size_t at) { return word(d, at) | static_cast<uint32_t>(word(d, at + 2)) << 16; }

struct FoundResource {
    size_t offset = 0, length = 0;
    uint16_t id = 0;
};

// Walks the MZ and NE headers to the resource of a numbered type, as a
// font loader does.
FoundResource findResource(const std::vector<uint8_t> &file, uint16_t type) {
    EXPECT_EQ(std::memcmp(file.data(), "MZ", 2), 0);
    const size_t ne = dword(file, 0x3C);
    EXPECT_EQ(std::memcmp(file.data() + ne, "NE", 2), 0);
    // The word at 0x24 in the NE header gives the resource table's place relative to that header.
    // The table's first word is the alignment shift that scales every offset and length.
    size_t p = ne + word(file, ne + 0x24);
    const int shift = word(file, p);
    p += 2;
    // Each type block holds a type id, a count and four reserved bytes, then count entries of 12
    // bytes with offset, length, flags and id. A zero type id ends the table, and only the first
    // resource of the type is returned.
    while (uint16_t typeId = word(file, p)) {
        const uint16_t count = word(file, p + 2);
        p += 8;
        // Integer type ids carry the high bit, so type 8 is stored as 0x8008.
        if (typeId == (0x8000 | type))
            return {static_cast<size_t>(word(file, p)) << shift, static_cast<size_t>(word(file, p + 2)) << shift,
                    word(file, p + 6)};
        p += 12u * count;
    }
    ADD_FAILURE() << "no resource of type " << type;
    return {};
}

TEST(GlyphTable, CoversPrintableAsciiInOrder) {
    char expected = ' ';
    for (const GlyphDrawing &g : kGlyphs) {
        EXPECT_EQ(g.code, expected);
        const std::string rows = g.rows;
        // Rows are five-character lines joined by single spaces. At most nine rows give 9 * 6 - 1
        // = 53 characters, and a space may appear only at every sixth position.
        EXPECT_LE(rows.size(), 9u * 6 - 1) << g.code;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i] == ' ', i % 6 == 5) << "glyph " << g.code << " at " << i;
        ++expected;
    }
    EXPECT_EQ(expected, '~' + 1);
}

TEST(FontFile, HoldsTheDigitFontWithItsFace) {
    const std::vector<uint8_t> file = fontFile(digitFont());
    const FoundResource font = findResource(file, 8);
    ASSERT_GT(font.length, kFntHeaderSize);
    ASSERT_LE(font.offset + font.length, file.size());
    // The high bit marks an integer id, here 1.
    EXPECT_EQ(font.id, 0x8001);
    const std::vector<uint8_t> fnt(file.begin() + static_cast<long>(font.offset),
                                   file.begin() + static_cast<long>(font.offset + font.length));
    EXPECT_EQ(word(fnt, 0), 0x0200);                     // dfVersion
    EXPECT_LE(dword(fnt, 2), font.length);               // dfSize
    EXPECT_EQ(word(fnt, 66), 0);                         // dfType: raster
    EXPECT_EQ(word(fnt, 68), 9);                         // dfPoints
    EXPECT_EQ(word(fnt, 74), 10);                        // dfAscent
    EXPECT_EQ(word(fnt, 83), 400);                       // dfWeight
    EXPECT_EQ(fnt[85], 0);                               // dfCharSet
    EXPECT_EQ(word(fnt, 86), 6);                         // dfPixWidth
    EXPECT_EQ(word(fnt, 88), 12);                        // dfPixHeight
    EXPECT_EQ(fnt[95], ' ');                             // dfFirstChar
    EXPECT_EQ(fnt[96], '~');                             // dfLastChar
    EXPECT_STREQ(reinterpret_cast<const char *>(fnt.data() + dword(fnt, 105)), "RovEdazi");

    // The glyph of '1', row by row, from its character-table entry.
    const size_t entry = kFntHeaderSize + 4 * ('1' - ' ');
    // Each character-table entry is a width word and then an offset word into the font resource,
    // starting just after the header. The first character is a space, so '1' is entry 17.
    EXPECT_EQ(word(fnt, entry), 6);
    const size_t bits = word(fnt, entry + 2);
    // One byte per row, since a 6-pixel-wide glyph fits in a single column of bytes, for all 12
    // rows of dfPixHeight.
    const uint8_t one[12] = {0, 0, 0, 0x20, 0x60, 0x20, 0x20, 0x20, 0x20, 0x70, 0, 0};
    EXPECT_EQ(std::memcmp(fnt.data() + bits, one, sizeof one), 0);

    // The font directory names the same face; the module describes itself as a font.
    const FoundResource directory = findResource(file, 7);
    const std::string text(file.begin() + static_cast<long>(directory.offset),
                           file.begin() + static_cast<long>(directory.offset + directory.length));
    EXPECT_NE(text.find("RovEdazi"), std::string::npos);
    const std::string whole(file.begin(), file.end());
    // Only the presence of the module description string is checked, anywhere in the file.
    EXPECT_NE(whole.find("FONTRES 100,96,96 : RovEdazi"), std::string::npos);
}

TEST(PaletteFile, ReadsBackAs236Colours) {
    const std::vector<uint8_t> file = paletteFile();
    const auto colours = parseRiffPalette(file.data(), file.size());
    ASSERT_TRUE(colours);
    ASSERT_EQ(colours->size(), 236u);
    // The RIFF size field leaves out the eight bytes of the tag and of the size itself.
    EXPECT_EQ(dword(file, 4), file.size() - 8);
    // Index 215 is the last of the 216 cube colours; 229 falls among the 20 greys that start at
    // 216.
    EXPECT_EQ(((*colours)[215]), (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(((*colours)[229]), (PaletteEntry{192, 192, 192, 0}));
}

TEST(BitmapFiles, HeadersAgreeWithTheirBits) {
    struct Case {
        const char *name;
        std::vector<uint8_t> file;
        int width, height, bits;
    };
    const std::vector<Colour> two = {{255, 0, 0}, {0, 0, 255}};
    const Case cases[] = {
        {"tool", bitmapFile(toolPictures()[0].pixels, 4, vgaColours()), 24, 24, 4},
        {"alert", bitmapFile(alertPictures()[0].pixels, 4, vgaColours()), 48, 64, 4},
        {"texture", bitmapFile(stoneTexture(), 8, std::vector<Colour>(256)), 56, 54, 8},
        {"two colours", bitmapFile(Raster(4, 2, 1), 8, two, 2), 4, 2, 8},
        {"true colour", bitmapFile(Raster(4, 2, 1), 24, two), 4, 2, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Offsets 2, 10, 18, 22 and 28 are the file size, the bits offset, the width, the height
        // and the bit count, read across the file header and the info header that follows it.
        EXPECT_EQ(dword(c.file, 2), c.file.size());
        EXPECT_EQ(dword(c.file, 18), static_cast<uint32_t>(c.width));
        EXPECT_EQ(dword(c.file, 22), static_cast<uint32_t>(c.height));
        EXPECT_EQ(word(c.file, 28), c.bits);
        // The packed bitmap (after the 14-byte file header) has its bits where the file says.
        const auto offset = dibBitsOffset(c.file.data() + 14, c.file.size() - 14);
        ASSERT_TRUE(offset);
        EXPECT_EQ(*offset + 14, dword(c.file, 10));
    }
    const auto trueColour = bitmapFile(Raster(4, 2, 1), 24, two);
    // With 24 bits no colour table comes between the headers and the pixels. Every pixel is colour
    // 1, stored blue first, so its first byte is 0xFF and its third is 0.
    EXPECT_EQ(trueColour[54], 0xFF); // blue, green, red of colour 1
    EXPECT_EQ(trueColour[56], 0x00);
}

TEST(Pictures, SizesAndTransparentCorners) {
    for (const Picture &p : toolPictures()) {
        EXPECT_EQ(p.pixels.width(), 24) << p.name;
        EXPECT_EQ(p.pixels.height(), 24) << p.name;
    }
    for (const Picture &p : alertPictures()) {
        EXPECT_EQ(p.pixels.width(), 48) << p.name;
        EXPECT_EQ(p.pixels.height(), 64) << p.name;
        EXPECT_EQ(p.pixels.at(0, 0), kLightGrey) << p.name;    // light grey shows through
        EXPECT_EQ(p.pixels.at(47, 63), kLightGrey) << p.name;
        EXPECT_NE(p.pixels.at(18, 24), kLightGrey) << p.name;  // the sign's middle
    }
    const Raster texture = stoneTexture();
    // Every texture index must name a grey of the palette that is no darker than 144.
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            const Colour c = paletteColours()[texture.at(x, y)];
            ASSERT_TRUE(c.red == c.green && c.green == c.blue) << x << "," << y;
            ASSERT_GE(c.red, 144) << x << "," << y;
        }
}

} // namespace
} // namespace vistel::assets
