/*
 * Checks the palette helpers: how many colours a display reports, reading a RIFF palette file
 * image, building 256-entry identity palettes with and without the reserved system colours, and
 * finding where a packed DIB's pixel bits start. Inputs are built in memory by three small
 * helpers: riffPalette writes a palette file image, sourceColours makes recognisable colour lists,
 * and packedDib writes a bitmap info header followed by a zeroed table and pixel area. The refusal
 * tests each damage one field of an otherwise valid image, so each expects a failure for that one
 * reason.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "palette.h"

namespace vistel {
namespace {

TEST(DisplayColours, CountFromTheRightCapabilityAndTrueColourAs256) {
    struct Case {
        bool paletteDevice;
        int sizePalette, numColors, expected;
    };
    // A palette device is counted from sizePalette and any other from numColors; -1 and 0x7FFF are
    // both taken as true colour and counted as 256, while 0x7FFE is kept as is, and a palette
    // device reporting -1 is counted as 256 too.
    for (const Case &c : {Case{true, 256, 20, 256}, Case{false, 256, 16, 16}, Case{false, 0, -1, 256},
                          Case{false, 0, 0x7FFF, 256}, Case{false, 0, 0x7FFE, 0x7FFE}, Case{true, -1, 16, 256}}) {
        const int count = displayColourCount(c.paletteDevice, c.sizePalette, c.numColors);
        EXPECT_EQ(count, c.expected) << c.paletteDevice << " " << c.sizePalette << " " << c.numColors;
    }
    // A palette is only needed at 256 colours; 16 colours do without.
    EXPECT_FALSE(displayNeedsPalette(16));
    EXPECT_TRUE(displayNeedsPalette(256));
}

// Writes "RIFF" at 0 and "PAL data" at 8, leaves both size fields zero, stores the version and
// entry count little-endian at 20 and 22, and puts four bytes per entry from offset 24, so the
// image is 24 + 4 * count bytes.
std::vector<uint8_t> riffPalette(uint16_t count, uint16_t version = kPaletteVersion) {
    std::vector<uint8_t> image(24 + 4u * count);
    std::memcpy(image.data(), "RIFF", 4);
    std::memcpy(image.data() + 8, "PAL data", 8);
    image[20] = version & 0xFF;
    image[21] = version >> 8;
    image[22] = count & 0xFF;
    image[23] = count >> 8;
    // Entry i holds i, 2i and 3i, each cut to a byte, with a zero flags byte, so every entry can
    // be checked from its index.
    for (uint16_t i = 0; i < count; ++i) {
        image[24 + 4 * i] = static_cast<uint8_t>(i);
        image[25 + 4 * i] = static_cast<uint8_t>(i * 2);
        image[26 + 4 * i] = static_cast<uint8_t>(i * 3);
    }
    return image;
}

TEST(RiffPalette, ReadsTheEntries) {
    const auto image = riffPalette(236);
    const auto colours = parseRiffPalette(image.data(), image.size());
    ASSERT_TRUE(colours);
    ASSERT_EQ(colours->size(), 236u);
    // For entry 235 the wrapped values are 470 & 0xFF = 214 and 705 & 0xFF = 193.
    EXPECT_EQ((*colours)[235], (PaletteEntry{235, 470 & 0xFF, 705 & 0xFF, 0}));
}

TEST(RiffPalette, RefusesWhatIsNotOneOrIsCutShort) {
    auto bad = riffPalette(4);
    // Changing byte 9 spoils the "PAL" form tag while leaving the rest of the image valid.
    bad[9] = 'X';
    const auto cut = riffPalette(4);
    const auto oldVersion = riffPalette(4, 0x0200);
    EXPECT_FALSE(parseRiffPalette(bad.data(), bad.size()));
    EXPECT_FALSE(parseRiffPalette(cut.data(), cut.size() - 1));
    EXPECT_FALSE(parseRiffPalette(oldVersion.data(), oldVersion.size()));
    EXPECT_FALSE(parseRiffPalette(nullptr, 0));
}

// Entry i gets red i + 1, so a palette slot shows which source entry landed there; the flags 0x77
// let the tests see that the builder replaces them.
std::vector<PaletteEntry> sourceColours(int count) {
    std::vector<PaletteEntry> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back({static_cast<uint8_t>(i + 1), 0x11, 0x22, 0x77});
    return colours;
}

TEST(IdentityPalette, NoStaticKeepsBlackAndWhiteAtTheEndsAndEverySourceColour) {
    const auto palette = identityPaletteNoStatic(sourceColours(236));
    // The ends are fixed black and white with zero flags; the 236 source colours fill slots 1-236
    // with kNoCollapse, and the unused slots 237-254 are padded with white.
    EXPECT_EQ(palette[0], (PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(palette[255], (PaletteEntry{0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(palette[1], (PaletteEntry{1, 0x11, 0x22, kNoCollapse}));
    EXPECT_EQ(palette[236], (PaletteEntry{236, 0x11, 0x22, kNoCollapse})); // the last source colour
    EXPECT_EQ(palette[237], (PaletteEntry{0xFF, 0xFF, 0xFF, kNoCollapse}));
    EXPECT_EQ(palette[254], (PaletteEntry{0xFF, 0xFF, 0xFF, kNoCollapse}));
    // More colours than fit: entries 1-254 only.
    EXPECT_EQ(identityPaletteNoStatic(sourceColours(300))[254].red, 254);
}

TEST(IdentityPalette, WithStaticKeepsTheReservedColoursAtBothEnds) {
    // System entries carry their index in red and flags 0x55, which the builder must clear to zero
    // in the reserved slots.
    IdentityPalette system;
    for (int i = 0; i < kPaletteEntries; ++i)
        system[i] = {static_cast<uint8_t>(i), 0xAA, 0xBB, 0x55};
    struct Case {
        int numReserved, colours, reservedHalf, firstBlack;
    };
    // Reserved slots split in halves: 20 gives 10 at each end; 21 still gives 10, and slot 245
    // comes out black, so one fewer source colour fits; 0 gives none; 300 is capped at 128, which
    // leaves no room for source colours.
    for (const Case &c : {Case{20, 236, 10, 246}, Case{20, 100, 10, 110}, Case{21, 236, 10, 245},
                          Case{0, 236, 0, 236}, Case{300, 10, 128, 128}}) {
        SCOPED_TRACE(testing::Message() << c.numReserved << " reserved, " << c.colours << " colours");
        const int reservedHalf = c.reservedHalf;
        const auto palette = identityPaletteWithStatic(sourceColours(c.colours), system, c.numReserved);
        for (int i = 0; i < kPaletteEntries; ++i) {
            // Slot i in the middle must hold source entry i - reservedHalf, whose red is that
            // index plus one; slots from firstBlack up to the upper reserved half are black with
            // kNoCollapse.
            if (i < reservedHalf || i >= kPaletteEntries - reservedHalf)
                ASSERT_EQ(palette[i], (PaletteEntry{static_cast<uint8_t>(i), 0xAA, 0xBB, 0})) << i;
            else if (i < c.firstBlack)
                ASSERT_EQ(palette[i], (PaletteEntry{static_cast<uint8_t>(i - reservedHalf + 1), 0x11, 0x22, kNoCollapse}))
                    << i;
            else
                ASSERT_EQ(palette[i], (PaletteEntry{0, 0, 0, kNoCollapse})) << i;
        }
    }
}

// The colour table has clrUsed entries, or 2^bits when clrUsed is 0 and bits <= 8; rows are padded
// to 4 bytes; compression 3 (bit fields) adds 12 bytes of masks; extra bytes can be appended after
// the pixels.
std::vector<uint8_t> packedDib(int width, int height, int bits, uint32_t clrUsed, uint32_t compression = 0,
                               size_t extra = 0) {
    const uint64_t table = bits <= 8 ? (clrUsed ? clrUsed : 1u << bits) : clrUsed;
    const size_t rowBytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    std::vector<uint8_t> dib(40 + table * 4 + (compression == 3 ? 12 : 0) + rowBytes * height + extra);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(dib.data() + at, &v, 4); };
    // Only the header size, width, height, planes, bit count, compression and clrUsed are written;
    // all other header fields stay zero.
    put32(0, 40);
    put32(4, width);
    put32(8, height);
    dib[12] = 1;
    dib[14] = static_cast<uint8_t>(bits);
    put32(16, compression);
    put32(32, clrUsed);
    return dib;
}

TEST(DibBits, FollowTheHeaderAndTheColourTableInUse) {
    struct Case {
        const char *name;
        std::vector<uint8_t> dib;
        size_t offset;
    };
    const Case cases[] = {
        {"4 bits, full table", packedDib(24, 24, 4, 0), 40 + 16 * 4},
        {"8 bits, full table", packedDib(56, 54, 8, 0), 40 + 256 * 4},
        {"8 bits, 2 colours in use", packedDib(8, 8, 8, 2), 40 + 2 * 4},
        {"24 bits, no table", packedDib(5, 3, 24, 0), 40},
        {"32 bits, bit fields", packedDib(5, 3, 32, 0, 3), 40 + 12},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dibBitsOffset(c.dib.data(), c.dib.size()), c.offset) << c.name;
}

TEST(DibBits, RefuseHeadersAndBitsThatDoNotFit) {
    auto core = packedDib(4, 4, 8, 0);
    // A header size of 12 marks the older core header, which dibBitsOffset refuses.
    core[0] = 12; // a core header
    const auto cut = packedDib(24, 24, 4, 0);
    auto huge = packedDib(4, 4, 8, 0);
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    huge[6] = 0xFF;
    // A width this large makes the row size for the pixel area impossible to fit in the buffer, so
    // the offset must be refused.
    huge[7] = 0x7F; // 2^31 - 1 pixels wide
    EXPECT_FALSE(dibBitsOffset(core.data(), core.size()));
    EXPECT_FALSE(dibBitsOffset(cut.data(), cut.size() - 1));
    EXPECT_FALSE(dibBitsOffset(huge.data(), huge.size()));
    EXPECT_FALSE(dibBitsOffset(nullptr, 0));
}

} // namespace
} // namespace vistel
