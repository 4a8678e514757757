/*
 * Builds a complete Windows bitmap file in memory: file header, 40-byte info header, colour table,
 * then pixel rows from the bottom row up, each padded to a multiple of four bytes. Pixels up to 8
 * bits are stored as table indices; at 24 bits each index is replaced by its table colour and no
 * table is written.
 */
#include "bmp_file.h"
#include "binary_writer.h"

namespace vistel::assets {

namespace {
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int32_t kPixelsPerMetre = 3780; // 96 dots per inch
constexpr int kMaxIndexedBits = 8;
} // namespace

std::vector<uint8_t> bitmapFile(const Raster &picture, int bits, const std::vector<Colour> &table, uint32_t clrUsed) {
    // At 4 bits with clrUsed 0 the table has 16 entries; at 8 bits with clrUsed 2 it has just 2,
    // though pixels stay 8-bit indices.
    const uint32_t tableEntries = bits > kMaxIndexedBits ? 0 : clrUsed ? clrUsed : 1u << bits;
    // Rounds each row up to whole 32-bit words: 4 pixels at 24 bits are 96 bits, (96 + 31) / 32 *
    // 4 = 12 bytes; at 4 bits they are 16 bits, giving 4 bytes.
    const uint32_t rowBytes = (static_cast<uint32_t>(picture.width()) * bits + 31) / 32 * 4;
    const uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + tableEntries * 4;
    const uint32_t imageSize = rowBytes * picture.height();

    BinaryWriter out;
    out.bytes("BM");
    out.u32(bitsOffset + imageSize);
    out.u32(0);
    out.u32(bitsOffset);

    out.u32(kInfoHeaderSize);
    out.u32(static_cast<uint32_t>(picture.width()));
    out.u32(static_cast<uint32_t>(picture.height()));
    out.u16(1);
    out.u16(static_cast<uint16_t>(bits));
    out.u32(0); // BI_RGB
    out.u32(imageSize);
    out.u32(kPixelsPerMetre);
    out.u32(kPixelsPerMetre);
    out.u32(clrUsed);
    out.u32(0);

    for (uint32_t i = 0; i < tableEntries; ++i) {
        const Colour c = i < table.size() ? table[i] : Colour{0, 0, 0};
        out.u8(c.blue);
        out.u8(c.green);
        out.u8(c.red);
        out.u8(0);
    }
    for (int y = picture.height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t index = picture.at(x, y);
            // At 4 bits an even pixel fills the high nibble and an odd one the low nibble, so x =
            // 3 lands in the low half of row[1].
            if (bits > kMaxIndexedBits) {
                const Colour c = table[index];
                row[3 * x] = c.blue;
                row[3 * x + 1] = c.green;
                row[3 * x + 2] = c.red;
            } else if (bits == 8)
                row[x] = index;
            else
                row[x / 2] |= static_cast<uint8_t>(x % 2 ? index & 0x0F : index << 4);
        }
        out.bytes(row);
    }
    return out.take();
}

} // namespace vistel::assets
