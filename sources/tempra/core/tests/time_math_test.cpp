/*
 * Pins the timing arithmetic: rounded multiply-divide, and the packed tempo word with whole BPM in
 * the low byte and hundredths in the high byte. It also covers microseconds per tick, and
 * converting between song milliseconds and ticks on the coarse clock. The remaining tests cover
 * time signatures as beats per bar and ticks per beat, which ticks carry MIDI clock, and song
 * position messages. RecordTest gives the record-based tests a fresh PlayerRecord each.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <limits>
#include <memory>
#include "time_math.h"

namespace tempra {
namespace {

// Rounding examples: 10 × 120 / 1250 = 0.96 gives 1, and −3 / 2 = −1.5 gives −2. 100000 × 100000
// exceeds 32 bits yet divides to 10000000, so the product is kept wider. A zero divisor or a
// quotient past the int32 range gives −1.
TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsWithMinusOne) {
    struct Case {
        int32_t a, b, c, result;
    };
    const Case cases[] = {
        {10, 120, 1250, 1},   {5, 120, 1250, 0},      {2, 1250, 120, 21},
        {-3, 1, 2, -2},       {3, 1, 2, 2},           {1, 1, 0, -1},
        {3, 1, -2, -2},       {-3, 1, -2, 2},         {7, 1, -3, -2},
        {2147483647, 2, 2, 2147483647},              {2147483647, 2, 1, -1},
        {-2147483647, 1, 1, -2147483647},            {INT32_MIN, 1, 1, -1},
        {100000, 100000, 1000, 10000000},            {0, 5, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " * " << c.b << " / " << c.c);
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.result);
    }
}

// The 12.5 hundredths in 97.125 round up to 13 (0x0D). 99.999 gives 100 hundredths (0x64), with
// the whole part left at 99 rather than carried.
TEST(FloatTempoToWord, RoundsHundredthsHalfUpWithoutCarry) {
    struct Case {
        float bpm;
        uint16_t word;
    };
    const Case cases[] = {
        {120.0f, 0x0078}, {120.5f, 0x3278}, {97.125f, 0x0D61}, {72.004f, 0x0048},
        {72.006f, 0x0148}, {99.999f, 0x6463}, {133.33f, 0x2185}, {0.0f, 0x0000},
        {255.99f, 0x63FF},
        // 256 has no tempo word: the ninth bit lands in the hundredths byte.
        {256.0f, 0x0100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bpm);
        EXPECT_EQ(floatTempoToWord(c.bpm), c.word);
    }
}

TEST(FloatTempoToWord, TempoWithoutAWordGivesZero) {
    EXPECT_EQ(floatTempoToWord(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(floatTempoToWord(3e9f), 0);
    EXPECT_EQ(floatTempoToWord(-3e9f), 0);
}

// The tempo sits in bytes 5-7, most significant first. 60000000 / 461538 = 130.00009 keeps only
// whole BPM, 0x82, with no hundredths.
TEST(TempoWordFromEvent, ReadsMicrosecondsPerQuarterMostSignificantFirst) {
    struct Case {
        uint32_t usPerQuarter;
        uint16_t word;
    };
    // 500000 us = 120 BPM; 600000 us = 100 BPM; 461538 us = 130.0000867 BPM.
    for (const Case c : {Case{500000, 0x0078}, Case{600000, 0x0064}, Case{461538, 0x0082}, Case{0, 0}}) {
        SCOPED_TRACE(c.usPerQuarter);
        uint8_t event[8] = {0, 0, 0, 0, 0xEE, uint8_t(c.usPerQuarter >> 16), uint8_t(c.usPerQuarter >> 8),
                            uint8_t(c.usPerQuarter)};
        uint32_t units[2];
        std::memcpy(units, event, sizeof units);
        EXPECT_EQ(tempoWordFromEvent(units), c.word);
    }
}

// 60000000 / (120 × 480) = 1041.67 µs. 0x3278 is 120.50 BPM, so 60000000 / (120.5 × 96) = 5186.72.
TEST(DelayFromTempoAndRes, MicrosecondsPerTick) {
    EXPECT_NEAR(delayFromTempoAndRes(0x0078, 480), 1041.6666666666667, 1e-9);
    EXPECT_NEAR(delayFromTempoAndRes(0x3278, 96), 5186.7219917012448, 1e-9);
    // Only the low 16 bits of the tempo word count; the hundredths add 0.01 each.
    EXPECT_NEAR(delayFromTempoAndRes(0x0178, 480), 60000000.0 / (120.01 * 480), 1e-9);
    EXPECT_EQ(delayFromTempoAndRes(0, 480), 0.0);
    EXPECT_EQ(delayFromTempoAndRes(0x0078, 0), 0.0);
}

class RecordTest : public ::testing::Test {
protected:
    std::unique_ptr<PlayerRecord> record = std::make_unique<PlayerRecord>();
};

TEST_F(RecordTest, CoarseClockUsesWholeBeatsOnly) {
    record->tempoDivisor = 60000 / 96; // 625 at 96 ticks per quarter
    record->tempo = 0x3278;            // 120.50: the hundredths take no part
    record->songMs = 1000;
    EXPECT_EQ(targetTick(*record), 192); // 1000 * 120 / 625
    record->songMs = 3;
    EXPECT_EQ(targetTick(*record), 1); // 0.576 rounds up
    record->tick = 192;
    EXPECT_EQ(songMsOfTick(*record), 1000u);
    record->tick = -5; // negative ticks count as 0
    EXPECT_EQ(songMsOfTick(*record), 0u);
    // A zero divisor gives −1, the same value mulDiv returns for a zero divisor.
    record->tempoDivisor = 0;
    EXPECT_EQ(targetTick(*record), -1);
}

// Simple signatures index beatTicksSimple by the denominator code, so 3/4 (code 2) gets 384 >> 2 =
// 96. Compound ones read the entry one below: 6/8 (code 3) reads index 2, set to 72, and code 1
// reads index 0, 1000. Compound beats are the numerator divided by 3.
TEST_F(RecordTest, TimeSignatureCountsSimpleAndCompoundBeats) {
    for (int code = 0; code < 8; ++code) {
        record->beatTicksSimple[code] = static_cast<uint16_t>(384 >> code);
        record->beatTicksCompound[code] = static_cast<uint16_t>(1000 + code);
    }
    record->beatTicksCompound[2] = 72;
    struct Case {
        uint16_t signature, beatsPerBar, ticksPerBeat;
    };
    const Case cases[] = {
        {0x0306, 2, 72},  // 6/8: two dotted beats
        {0x0203, 3, 96},  // 3/4: three beats
        {0x0204, 4, 96},  // 4/4
        {0x0309, 3, 72},  // 9/8
        {0x030C, 4, 72},  // 12/8
        {0x0205, 5, 96},  // 5/4
        {0x0100, 0, 1000}, // 0 is a multiple of 3: compound
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signature);
        applyTimeSignature(*record, c.signature);
        EXPECT_EQ(record->beatsPerBar, c.beatsPerBar);
        EXPECT_EQ(record->ticksPerBeat, c.ticksPerBeat);
    }
}

TEST_F(RecordTest, InvalidTimeSignatureChangesNothing) {
    record->beatsPerBar = 4;
    record->ticksPerBeat = 96;
    // Denominator codes 0, 9, 10 and 255 are rejected, whatever the numerator.
    for (uint16_t signature : {uint16_t(0x0006), uint16_t(0x0904), uint16_t(0x0A06), uint16_t(0xFF03)}) {
        SCOPED_TRACE(signature);
        applyTimeSignature(*record, signature);
        EXPECT_EQ(record->beatsPerBar, 4);
        EXPECT_EQ(record->ticksPerBeat, 96);
    }
}

TEST(ClockSpacing, CoarseEveryEvenTickAccurateEveryResolutionOver24) {
    EXPECT_TRUE(isCoarseClockTick(0));
    EXPECT_FALSE(isCoarseClockTick(1));
    EXPECT_TRUE(isCoarseClockTick(-2));
    EXPECT_FALSE(isCoarseClockTick(-3));
    // Clocks come every 96 / 24 = 4 ticks, or 480 / 24 = 20; negative ticks follow the same
    // spacing.
    std::vector<int32_t> clocks;
    for (int32_t tick = 0; tick < 13; ++tick)
        if (isAccurateClockTick(tick, 96))
            clocks.push_back(tick);
    EXPECT_EQ(clocks, (std::vector<int32_t>{0, 4, 8, 12}));
    EXPECT_TRUE(isAccurateClockTick(-4, 96));
    EXPECT_TRUE(isAccurateClockTick(20, 480));
    EXPECT_FALSE(isAccurateClockTick(21, 480));
    // Below 24 ticks per quarter every tick carries a clock.
    EXPECT_TRUE(isAccurateClockTick(5, 12));
}

// The position is (tick + 1) / 12 sixteenths, with its low 7 bits in the first data byte. 1535
// gives 1536 / 12 = 128, sent as 0x00 then 0x01. 12 × 16384 − 1 gives 16384, which needs a
// fifteenth bit and wraps to 0.
TEST(SongPosition, TwelveTicksPerSixteenth) {
    EXPECT_EQ(songPositionMessage(1535), 0x0100F2u);
    EXPECT_EQ(songPositionMessage(0), 0x0000F2u);
    EXPECT_EQ(songPositionMessage(10), 0x0000F2u);
    EXPECT_EQ(songPositionMessage(11), 0x0001F2u);
    EXPECT_EQ(songPositionMessage(12 * 16383 - 1), 0x7F7FF2u);
    EXPECT_EQ(songPositionMessage(12 * 16384 - 1), 0x0000F2u); // 14 bits wrap
}

} // namespace
} // namespace tempra
