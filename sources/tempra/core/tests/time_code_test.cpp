#include <gtest/gtest.h>
#include <memory>
#include "fake_platform.h"
#include "time_code.h"

namespace tempra::test {
namespace {

TEST(MsToTimeCode, SplitsMillisecondsWithWholeMillisecondFrames) {
    struct Case {
        int32_t ms;
        uint8_t fps;
        TimeCode code;
    };
    const Case cases[] = {
        {3723999, 30, {1, 2, 3, 29}}, // 999 / 33 = 30, replaced by 29
        {3723999, 24, {1, 2, 3, 23}}, // 999 / 41 = 24, replaced by 23
        {3723999, 25, {1, 2, 3, 24}},
        {40, 25, {0, 0, 0, 1}},
        {32, 30, {0, 0, 0, 0}},
        {33, 30, {0, 0, 0, 1}},
        {90000000, 30, {25, 0, 0, 0}}, // hours are not reduced modulo 24
        {1500, 0, {0, 0, 1, 0}},       // no frame rate: frame 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ms << " ms at " << int(c.fps));
        const TimeCode code = msToTimeCode(c.ms, c.fps);
        EXPECT_EQ(code.hours, c.code.hours);
        EXPECT_EQ(code.minutes, c.code.minutes);
        EXPECT_EQ(code.seconds, c.code.seconds);
        EXPECT_EQ(code.frames, c.code.frames);
    }
}

TEST(QuarterFramePhase, FourPiecesPerFrameModuloEight) {
    EXPECT_EQ(quarterFramePhase(0, 30), 0u);
    EXPECT_EQ(quarterFramePhase(9, 30), 1u);  // 1080 / 1000
    EXPECT_EQ(quarterFramePhase(66, 30), 7u); // 7920 / 1000
    EXPECT_EQ(quarterFramePhase(67, 30), 0u); // 8040 / 1000 = 8
    EXPECT_EQ(quarterFramePhase(10, 25), 1u);
    // The product is truncated to 32 bits before the division.
    EXPECT_EQ(quarterFramePhase(35791395, 30), (uint32_t(35791395u * 120u) / 1000u) % 8u);
}

class SendQuarterFrameTest : public EngineTest {
protected:
    SendQuarterFrameTest() {
        record->syncOut = reinterpret_cast<void *>(0x77);
        record->mtcFps = 25;
        enter(record.get());
    }
    // Advances the fake clock by one millisecond per call of sendQuarterFrame.
    std::vector<uint32_t> run(uint32_t fromMs, uint32_t toMs) {
        for (fake.nowMs = fromMs; fake.nowMs < toMs; ++fake.nowMs)
            sendQuarterFrame();
        std::vector<uint32_t> messages;
        for (const SentMessage &sent : fake.sent) {
            EXPECT_EQ(sent.outHandle, record->syncOut);
            messages.push_back(sent.message);
        }
        fake.sent.clear();
        return messages;
    }
    std::unique_ptr<PlayerRecord> record = std::make_unique<PlayerRecord>();
};

TEST_F(SendQuarterFrameTest, EightPiecesDescribeTheTimeOfPieceZero) {
    record->mtcRateCode = 1;
    record->mtcStartMs = 1000;
    record->mtcOffsetMs = 3723000 + 440; // 1:02:03.440 = frame 11 at 25 fps, phase 0
    // One piece every 10 ms at 25 fps; the last adds the rate code times 2.
    const std::vector<uint32_t> expected = {
        0x0BF1, 0x10F1, 0x23F1, 0x30F1, 0x42F1, 0x50F1, 0x61F1, 0x72F1,
    };
    EXPECT_EQ(run(1000, 1080), expected);
    EXPECT_EQ(record->mtcHours, 1);
    EXPECT_EQ(record->mtcMinutes, 2);
    EXPECT_EQ(record->mtcSeconds, 3);
    EXPECT_EQ(record->mtcFrames, 11);
    EXPECT_EQ(record->mtcPiece, 0);
}

TEST_F(SendQuarterFrameTest, LastPieceCarriesHoursHighNibbleAndRate) {
    record->mtcPiece = 7;
    record->mtcHours = 17;
    record->mtcRateCode = 3;
    fake.nowMs = 70; // phase 7 at 25 fps
    sendQuarterFrame();
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].message, 0x77F1u);
    EXPECT_EQ(record->mtcPiece, 0);
}

TEST_F(SendQuarterFrameTest, MissedPhaseWaitsForItsTurn) {
    record->mtcPiece = 3;
    EXPECT_TRUE(run(0, 30).empty()); // phases 0-2 come and go
    EXPECT_EQ(run(30, 31).size(), 1u);
    EXPECT_EQ(record->mtcPiece, 4);
}

TEST_F(SendQuarterFrameTest, RestartSendsPieceZeroOnlyWhenItsPhaseComes) {
    record->mtcPiece = 5;
    record->mtcRestart = 1;
    fake.nowMs = 50; // phase 5: the old piece would be due, piece 0 is not
    sendQuarterFrame();
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_EQ(record->mtcRestart, 0u);
    EXPECT_EQ(record->mtcPiece, 0);
    const std::vector<uint32_t> sent = run(51, 81);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0] & 0xF0FF, 0x00F1u); // piece 0, at 80 ms
}

} // namespace
} // namespace tempra::test
