// The one audio format of every connection in every line: interleaved
// signed 16-bit stereo PCM at the library's sample rate.
#pragma once
#include <cstdint>

namespace lindra {

constexpr uint16_t kFormatTagPcm = 1;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8; // bytes per frame
constexpr uint32_t kPcmFormatSize = 16;        // format tag ... bits per sample
constexpr uint32_t kWaveFormatExSize = 18;     // with the extra-size field

// The fields of a media type that decide whether a pin accepts it.
struct MediaTypeFields {
    bool audio;                // major type is audio
    bool temporalCompression;
    bool fixedSizeSamples;
    const uint8_t *format;     // format block, may be null
    uint32_t formatSize;
};

// Own pins accept audio without temporal compression in fixed-size samples
// whose format block says PCM, 2 channels, 16 bits; the rate, the subtype
// and the format type play no part. A block too short to hold those fields
// is refused rather than read past its end.
bool acceptsConnectionType(const MediaTypeFields &type);

// The 18-byte WAVEFORMATEX block of the connection type at `sampleRate`.
void writeWaveFormat(uint8_t (&block)[kWaveFormatExSize], uint32_t sampleRate);

} // namespace lindra
