/*
 * Reads and writes the little-endian WAVEFORMATEX block of the one connection format.
 * acceptsConnectionType checks a peer's media type against tag, channels and bits. writeWaveFormat
 * fills an 18-byte block for a given rate.
 */
#include "audio_format.h"
#include <cstring>

namespace lindra {

namespace {
// Offsets in WAVEFORMATEX.
constexpr int kTagAt = 0, kChannelsAt = 2, kRateAt = 4, kBytesPerSecondAt = 8, kBlockAlignAt = 12,
              kBitsAt = 14, kExtraSizeAt = 16;

// Byte-by-byte little-endian access, so the block may be unaligned and the machine's byte order
// plays no part.
uint16_t read16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void write16(uint8_t *p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void write32(uint8_t *p, uint32_t v) {
    write16(p, static_cast<uint16_t>(v));
    write16(p + 2, static_cast<uint16_t>(v >> 16));
}
} // namespace

bool acceptsConnectionType(const MediaTypeFields &type) {
    if (!type.audio || type.temporalCompression || !type.fixedSizeSamples)
        return false;
    // The 16 bytes reach through bits per sample, so the reads below, at offsets up to 14, stay
    // inside the block.
    if (!type.format || type.formatSize < kPcmFormatSize)
        return false;
    return read16(type.format + kTagAt) == kFormatTagPcm && read16(type.format + kChannelsAt) == kChannels &&
           read16(type.format + kBitsAt) == kBitsPerSample;
}

void writeWaveFormat(uint8_t (&block)[kWaveFormatExSize], uint32_t sampleRate) {
    std::memset(block, 0, sizeof block);
    write16(block + kTagAt, kFormatTagPcm);
    write16(block + kChannelsAt, kChannels);
    write32(block + kRateAt, sampleRate);
    // At 44100 Hz with 4-byte frames this writes 176400; the 32-bit product wraps only for rates
    // above 1073741823.
    write32(block + kBytesPerSecondAt, sampleRate * kBlockAlign);
    write16(block + kBlockAlignAt, kBlockAlign);
    write16(block + kBitsAt, kBitsPerSample);
    write16(block + kExtraSizeAt, 0);
}

} // namespace lindra
