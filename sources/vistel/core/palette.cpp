/*
 * Byte-level palette and bitmap arithmetic: reads little-endian fields, checks RIFF palette images
 * and packed device-independent bitmaps against their stated sizes, and builds the 256-entry
 * identity palette in two layouts. There is no shared state. Each function returns a fresh value,
 * and rejected input comes back as std::nullopt.
 */
#include "palette.h"
#include <algorithm>
#include <cstring>

namespace vistel {

namespace {

// Both ends have flags 0, so they stay fixed colours and are not marked no-collapse.
constexpr PaletteEntry kBlack = {0, 0, 0, 0};
constexpr PaletteEntry kWhite = {0xFF, 0xFF, 0xFF, 0};

// RIFF palette image layout.
constexpr size_t kRiffFormOffset = 8;
// Image layout: "RIFF" at 0 and its size at 4, "PAL " at 8, "data" at 12 and its size at 16, the
// version at 20, the count at 22, and four-byte entries from 24.
constexpr size_t kDataChunkOffset = 12;
constexpr size_t kVersionOffset = 20;
constexpr size_t kCountOffset = 22;
constexpr size_t kEntriesOffset = 24;

// BITMAPINFOHEADER fields.
constexpr size_t kInfoHeaderSize = 40;
// Field offsets within the 40-byte info header.
constexpr size_t kWidthOffset = 4;
constexpr size_t kHeightOffset = 8;
constexpr size_t kBitCountOffset = 14;
constexpr size_t kCompressionOffset = 16;
constexpr size_t kSizeImageOffset = 20;
constexpr size_t kClrUsedOffset = 32;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr size_t kBitfieldMasksSize = 12;
constexpr int kMaxIndexedBits = 8;

// Assembled from bytes, so fields read as little-endian whatever the host order.
uint16_t word(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t dword(const uint8_t *p) { return word(p) | static_cast<uint32_t>(word(p + 2)) << 16; }

PaletteEntry noCollapse(PaletteEntry entry) {
    entry.flags = kNoCollapse;
    return entry;
}

PaletteEntry fixedEntry(PaletteEntry entry) {
    entry.flags = 0;
    return entry;
}

} // namespace

int displayColourCount(bool paletteDevice, int sizePalette, int numColors) {
    const int count = paletteDevice ? sizePalette : numColors;
    // The unsigned cast turns -1, or any negative count, into a huge value. So -1 and 0x7FFF both
    // give 256, while 20 stays 20.
    return static_cast<unsigned>(count) >= static_cast<unsigned>(kTrueColourReport) ? kPaletteEntries : count;
}

std::optional<std::vector<PaletteEntry>> parseRiffPalette(const uint8_t *image, size_t size) {
    // The length check comes first, so every comparison and word read stays inside the first 24
    // bytes. The two chunk sizes are never read.
    if (!image || size < kEntriesOffset || std::memcmp(image, "RIFF", 4) != 0 ||
        std::memcmp(image + kRiffFormOffset, "PAL ", 4) != 0 || std::memcmp(image + kDataChunkOffset, "data", 4) != 0)
        return std::nullopt;
    const size_t count = word(image + kCountOffset);
    // Size is at least 24 here, so the subtraction cannot wrap, and count is at most 65535.
    // Example: 16 entries need 24 + 64 = 88 bytes; trailing extra bytes are accepted.
    if (word(image + kVersionOffset) != kPaletteVersion || size - kEntriesOffset < count * sizeof(PaletteEntry))
        return std::nullopt;
    std::vector<PaletteEntry> colours(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *p = image + kEntriesOffset + i * sizeof(PaletteEntry);
        // Bytes are taken in file order as red, green, blue, flags.
        colours[i] = {p[0], p[1], p[2], p[3]};
    }
    return colours;
}

IdentityPalette identityPaletteNoStatic(const std::vector<PaletteEntry> &colours) {
    IdentityPalette palette;
    // The fill gives every unassigned entry no-collapse white. The two ends are then overwritten,
    // which clears their flags.
    palette.fill(noCollapse(kWhite));
    palette.front() = kBlack;
    palette.back() = kWhite;
    // Entries 1-254 hold every source colour that fits: source colour k at entry k + 1.
    const size_t fitting = std::min(colours.size(), static_cast<size_t>(kPaletteEntries - 2));
    for (size_t k = 0; k < fitting; ++k)
        palette[k + 1] = noCollapse(colours[k]);
    return palette;
}

IdentityPalette identityPaletteWithStatic(const std::vector<PaletteEntry> &colours, const IdentityPalette &system,
                                          int numReserved) {
    // Clamped to 0-256, with half rounded down. Example: 20 reserved keeps system 0-9 and 246-255;
    // 21 does the same.
    const int reserved = std::clamp(numReserved, 0, kPaletteEntries);
    const int reservedHalf = reserved / 2;
    // Sized from the unrounded count, so an odd reserve leaves one more black entry. Example: 20
    // reserved with 300 colours places colours 0-235 at entries 10-245.
    const int sourceCount = std::min(kPaletteEntries - reserved, static_cast<int>(colours.size()));
    IdentityPalette palette;
    for (int i = 0; i < kPaletteEntries; ++i) {
        if (i < reservedHalf || i >= kPaletteEntries - reservedHalf)
            palette[i] = fixedEntry(system[i]);
        else if (i < reservedHalf + sourceCount)
            palette[i] = noCollapse(colours[i - reservedHalf]);
        else
            palette[i] = noCollapse(kBlack);
    }
    return palette;
}

std::optional<size_t> dibBitsOffset(const uint8_t *dib, size_t size) {
    if (!dib || size < kInfoHeaderSize)
        return std::nullopt;
    const uint32_t headerSize = dword(dib);
    // Larger headers are accepted, as long as they fit inside the buffer.
    if (headerSize < kInfoHeaderSize || headerSize > size)
        return std::nullopt;
    // Read as signed 32-bit. A negative height marks a top-down bitmap and only its magnitude is
    // used; width must be positive.
    const int64_t width = static_cast<int32_t>(dword(dib + kWidthOffset));
    const int64_t height = static_cast<int32_t>(dword(dib + kHeightOffset));
    const int bitCount = word(dib + kBitCountOffset);
    const uint32_t compression = dword(dib + kCompressionOffset);
    const uint32_t clrUsed = dword(dib + kClrUsedOffset);
    if (width <= 0 || height == 0 || bitCount == 0)
        return std::nullopt;

    // The colour table: the entries in use, all 2^bits when none are named;
    // above 8 bits only the named ones, plus the three masks of a bit-field
    // bitmap whose header does not hold them.
    uint64_t tableEntries = clrUsed;
    // Example: 8 bits with clrUsed 0 gives 256 entries and an offset of 40 + 1024 = 1064. Four
    // bits with clrUsed 20 is capped at 16. At 24 bits with clrUsed 0 there is no table.
    if (bitCount <= kMaxIndexedBits && (clrUsed == 0 || clrUsed > (1u << bitCount)))
        tableEntries = 1u << bitCount;
    uint64_t offset = headerSize + tableEntries * 4;
    // A 40-byte header has no room for the three masks, so they follow it; larger headers hold
    // them inside.
    if (compression == kBiBitfields && headerSize == kInfoHeaderSize)
        offset += kBitfieldMasksSize;

    uint64_t bitsSize = dword(dib + kSizeImageOffset);
    // Uncompressed bits are recomputed rather than taken from biSizeImage. Rows are padded to four
    // bytes: width 10 at 24 bits is (240 + 31) / 32 * 4 = 32 bytes.
    if (compression == kBiRgb || compression == kBiBitfields) {
        const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
        bitsSize = rowBytes * static_cast<uint64_t>(height < 0 ? -height : height);
    }
    // 64-bit sums keep a huge header value from wrapping past the size check.
    if (offset + bitsSize > size)
        return std::nullopt;
    return static_cast<size_t>(offset);
}

} // namespace vistel
