/*
 * Tests the byte-to-time arithmetic and the two cursors that move bytes between the host's buffer
 * and the graph. The source cuts the buffer into samples with running time stamps, and the sink
 * copies the chain's output back only while it is armed.
 */
#include <gtest/gtest.h>
#include <numeric>
#include <vector>
#include "cursors.h"

namespace lindra {
namespace {

TEST(Cursors, DurationIsTruncatedToWholeMilliseconds) {
    struct Case {
        uint32_t bytes, rate, ms;
    };
    // The cases fit 4 bytes per frame, since 176400 bytes at 44100 give one second. So 16384 /
    // 176400 s is 92.88 ms, truncated to 92.
    for (const Case &c : {Case{16384, 44100, 92},       // 92.88 ms
                          Case{176400, 44100, 1000},    // exactly one second
                          Case{176399, 44100, 999},
                          Case{3, 44100, 0},
                          Case{8388608, 44100, 47554},  // past 2^32 / 1000 bytes: no overflow
                          Case{16384, 2000000000, 0},   // rate * 4 past 2^32: no overflow
                          Case{16384, 0, 0}}) {         // no rate, no duration
        EXPECT_EQ(durationMs(c.bytes, c.rate), c.ms) << c.bytes << " bytes at " << c.rate;
    }
}

TEST(Cursors, SourceCopiesAtMostTheSampleAndAdvancesStreamTime) {
    std::vector<uint8_t> host(20000);
    std::iota(host.begin(), host.end(), 0);
    SourceCursor source;
    source.configure(44100, 16384);

    std::vector<uint8_t> sample(16384);
    source.begin(host.data(), static_cast<uint32_t>(host.size()));
    SourceCursor::Filled first = source.fill(sample.data(), 16384);
    EXPECT_EQ(first.bytes, 16384u);
    EXPECT_EQ(first.start, 0);
    EXPECT_EQ(first.end, 92 * kUnitsPerMillisecond);
    EXPECT_TRUE(std::equal(sample.begin(), sample.end(), host.begin()));
    EXPECT_EQ(source.remaining(), 20000u - 16384u);

    // Time stamps continue from the previous push.
    source.begin(host.data(), 4000);
    // 4000 bytes are 22.67 ms, so this sample ends 92 + 22 ms after the stream began.
    SourceCursor::Filled second = source.fill(sample.data(), 16384);
    EXPECT_EQ(second.bytes, 4000u);
    EXPECT_EQ(second.start, 92 * kUnitsPerMillisecond);
    EXPECT_EQ(second.end, (92 + 22) * kUnitsPerMillisecond);

    // A sample without room takes nothing and leaves the time alone.
    source.begin(host.data(), 4000);
    EXPECT_EQ(source.fill(sample.data(), 0).bytes, 0u);
    // 114 ms is the 92 + 22 from the two earlier fills.
    EXPECT_EQ(source.streamTime(), 114 * kUnitsPerMillisecond);
    EXPECT_EQ(source.remaining(), 4000u);
}

TEST(Cursors, SinkCopiesWhileArmedAndDropsAfterwards) {
    std::vector<uint8_t> target(8, 0);
    const uint8_t output[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    SinkCursor sink;
    sink.arm(target.data(), 6);
    EXPECT_EQ(sink.receive(output, 4), 4u);
    EXPECT_EQ(sink.receive(output + 4, 6), 2u); // only what the call still expects
    // The 6 armed bytes are used up, so further output is dropped and target bytes 6 and 7 stay 0.
    EXPECT_EQ(sink.receive(output, 4), 0u);
    EXPECT_EQ(target, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0}));

    // Disarming right after arming drops everything, and the target stays as before.
    sink.arm(target.data(), 8);
    sink.disarm();
    EXPECT_EQ(sink.receive(output, 8), 0u);
    EXPECT_EQ(target, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0}));
}

} // namespace
} // namespace lindra
