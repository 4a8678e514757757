/*
 * These tests check that startUp derives the counter settings from the frequency the platform
 * reports. They also check that notify posts to the current record's window only the codes enabled
 * in its mask.
 */
#include <gtest/gtest.h>
#include <memory>
#include "engine.h"
#include "fake_platform.h"

namespace tempra::test {
namespace {

using StartUpTest = EngineTest;

TEST_F(StartUpTest, MinimumDelayIsOneCountPlusOneMicrosecond) {
    struct Case {
        uint64_t frequency;
        uint32_t minDelayUs;
    };
    // The minimum delay is 1000000 / frequency truncated, plus 1. For example, 1000000 / 3 =
    // 333333 gives 333334, and any frequency above 1000000 gives 1.
    for (const Case c : {Case{1193182, 1}, Case{1000, 1001}, Case{10000000, 1}, Case{3, 333334}}) {
        SCOPED_TRACE(c.frequency);
        resetGlobals();
        fake.counterFrequency = c.frequency;
        startUp();
        EXPECT_EQ(globals.counterAvailable, 1u);
        EXPECT_EQ(globals.counterFrequency, c.frequency);
        EXPECT_EQ(globals.minDelayUs, c.minDelayUs);
        EXPECT_EQ(globals.lastTarget, 1);
    }
}

TEST_F(StartUpTest, ZeroFrequencyLeavesTheCounterUnavailable) {
    fake.counterFrequency = 0;
    startUp();
    EXPECT_EQ(globals.counterAvailable, 0u);
    EXPECT_EQ(globals.minDelayUs, 0u);

    // The globals are cleared again so the counter values from the first startUp cannot satisfy
    // the second check.
    resetGlobals();
    // With no counter, queryPerformanceFrequency returns false as well as a frequency of 0.
    fake.counterPresent = false;
    startUp();
    EXPECT_EQ(globals.counterAvailable, 0u);
    EXPECT_EQ(globals.minDelayUs, 0u);
}

class NotifyTest : public EngineTest {
protected:
    // enter makes this record current, and notify reads its window, message and mask from the
    // current record.
    NotifyTest() {
        record->notifyWindow = reinterpret_cast<void *>(0x1234);
        record->notifyMessage = 0x8001;
        enter(record.get());
    }
    std::unique_ptr<PlayerRecord> record = std::make_unique<PlayerRecord>();
};

TEST_F(NotifyTest, PostsOnlyCodesWhoseMaskBitIsSet) {
    record->notifyMask = (1u << 7) | (1u << 24);
    for (uint32_t code = 0; code <= 24; ++code)
        notify(code, code * 10);
    const std::vector<PostedMessage> expected = {
        {reinterpret_cast<void *>(0x1234), 0x8001, 7, 70},
        {reinterpret_cast<void *>(0x1234), 0x8001, 24, 240},
    };
    EXPECT_EQ(fake.posted, expected);
}

TEST_F(NotifyTest, EmptyMaskNeverPosts) {
    record->notifyMask = 0;
    for (uint32_t code = 0; code < 40; ++code)
        notify(code, 1);
    EXPECT_TRUE(fake.posted.empty());
}

TEST_F(NotifyTest, FollowsTheLatestRecord) {
    auto other = std::make_unique<PlayerRecord>();
    other->notifyMask = ~0u;
    other->notifyWindow = reinterpret_cast<void *>(0x99);
    other->notifyMessage = 0x402;
    record->notifyMask = ~0u;
    // Entering other replaces record as the current one, so other's window and message are used
    // even though record's mask also allows code 13.
    enter(other.get());
    notify(13, 2);
    ASSERT_EQ(fake.posted.size(), 1u);
    EXPECT_EQ(fake.posted[0], (PostedMessage{reinterpret_cast<void *>(0x99), 0x402, 13, 2}));
}

} // namespace
} // namespace tempra::test
