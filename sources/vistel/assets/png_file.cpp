/*
 * Builds a whole PNG file in memory from 24-bit pixels without compressing them. pngFile writes
 * the signature and then the IHDR, IDAT and IEND chunks through chunk, which wraps each payload in
 * its length and a CRC-32. storedZlib wraps the filtered rows in a zlib stream of stored deflate
 * blocks, followed by an Adler-32 checksum. PNG fields go out big-endian through bigEndian, while
 * deflate block lengths are written low byte first.
 */
#include "png_file.h"
#include <algorithm>
#include <array>
#include <string_view>

namespace vistel::assets {

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kNoFilter = 0;
constexpr size_t kStoredBlockMax = 65535;
constexpr uint8_t kZlibHeader[] = {0x78, 0x01}; // deflate, 32 KiB window, no preset dictionary
constexpr uint32_t kAdlerModulus = 65521;

uint32_t crc32(const std::vector<uint8_t> &data, size_t from) {
    // Table for the reflected CRC-32 polynomial that PNG uses, built once on the first call; each
    // entry is one byte shifted through eight rounds.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    // Sums only from `from` onwards, so the length prefix already in `out` stays out of the
    // checksum.
    for (size_t i = from; i < data.size(); ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void bigEndian(std::vector<uint8_t> &out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void chunk(std::vector<uint8_t> &out, std::string_view type, const std::vector<uint8_t> &data) {
    bigEndian(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data, not the length before them.
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    bigEndian(out, crc32(out, start));
}

std::vector<uint8_t> storedZlib(const std::vector<uint8_t> &raw) {
    std::vector<uint8_t> z(std::begin(kZlibHeader), std::end(kZlibHeader));
    size_t at = 0;
    // A do-while, so empty input still yields one empty final block. Example: 70000 bytes give
    // blocks of 65535 and 4465, and only the second is flagged final.
    do {
        const size_t length = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + length == raw.size();
        z.push_back(last ? 1 : 0); // BFINAL, BTYPE 00: stored
        // LEN and then its ones' complement NLEN, each low byte first.
        z.push_back(static_cast<uint8_t>(length));
        z.push_back(static_cast<uint8_t>(length >> 8));
        z.push_back(static_cast<uint8_t>(~length));
        z.push_back(static_cast<uint8_t>(~length >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes, appended big-endian.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    bigEndian(z, b << 16 | a);
    return z;
}

} // namespace

std::vector<uint8_t> pngFile(int width, int height, const std::vector<uint8_t> &rgb) {
    std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::vector<uint8_t> header;
    bigEndian(header, static_cast<uint32_t>(width));
    bigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {kBitDepth, kTrueColour, 0, 0, 0}); // deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);

    std::vector<uint8_t> raw;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Each row gets a leading filter-type byte, so raw holds height * (width * 3 + 1) bytes; a 2 x
    // 1 picture gives 7.
    for (int y = 0; y < height; ++y) {
        raw.push_back(kNoFilter);
        raw.insert(raw.end(), rgb.begin() + static_cast<long>(y * rowBytes),
                   rgb.begin() + static_cast<long>((y + 1) * rowBytes));
    }
    chunk(out, "IDAT", storedZlib(raw));
    chunk(out, "IEND", {});
    return out;
}

} // namespace vistel::assets
