/*
 * Tests the media-type check on the line's own pins, which accepts only 16-bit stereo PCM, and the
 * format block written for a given sample rate.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "audio_format.h"

namespace lindra {
namespace {

struct FormatCase {
    const char *name;
    bool audio, temporal, fixed;
    uint16_t tag, channels, bits;
    uint32_t formatSize;
    bool accepted;
};

TEST(AudioFormat, OwnPinsAcceptOnlySixteenBitStereoPcm) {
    // A 16-byte block still covers the bit depth at offsets 14 and 15, so it passes, while a
    // 14-byte block ends before it.
    const FormatCase cases[] = {
        {"the line's own type", true, false, true, 1, 2, 16, 18, true},
        {"a bare PCMWAVEFORMAT", true, false, true, 1, 2, 16, 16, true},
        {"not audio", false, false, true, 1, 2, 16, 18, false},
        {"temporal compression", true, true, true, 1, 2, 16, 18, false},
        {"variable-size samples", true, false, false, 1, 2, 16, 18, false},
        {"no format block", true, false, true, 1, 2, 16, 0, false},
        {"a block too short for the bit depth", true, false, true, 1, 2, 16, 14, false},
        {"float samples", true, false, true, 3, 2, 32, 18, false},
        {"mono", true, false, true, 1, 1, 16, 18, false},
        {"8 bits", true, false, true, 1, 2, 8, 18, false},
    };
    // Each case starts from a valid block for 48000 and overwrites the tag, channel count and bit
    // depth at offsets 0, 2 and 14. A zero format size passes no block at all.
    for (const FormatCase &c : cases) {
        uint8_t block[kWaveFormatExSize];
        writeWaveFormat(block, 48000);
        std::memcpy(block + 0, &c.tag, 2);
        std::memcpy(block + 2, &c.channels, 2);
        std::memcpy(block + 14, &c.bits, 2);
        const MediaTypeFields type{c.audio, c.temporal, c.fixed, c.formatSize ? block : nullptr, c.formatSize};
        EXPECT_EQ(acceptsConnectionType(type), c.accepted) << c.name;
    }
}

TEST(AudioFormat, WaveFormatBlockFollowsTheRate) {
    uint8_t block[kWaveFormatExSize];
    writeWaveFormat(block, 44100);
    const uint8_t expected[kWaveFormatExSize] = {1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 0x02, 0, 4, 0, 16, 0, 0, 0};
    EXPECT_EQ(std::memcmp(block, expected, sizeof block), 0);
}

} // namespace
} // namespace lindra
