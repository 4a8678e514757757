// The wake-up planner of the timer workers: when a worker sleeps, and the
// margin it learns from the lateness of its wake-ups.
#include <gtest/gtest.h>
#include "wake_planner.h"

namespace tempra::test {
namespace {

// Wake-ups late by `lateUs`, `count` times.
void wakeLate(WakePlanner &planner, double lateUs, size_t count) {
    for (size_t i = 0; i < count; ++i)
        planner.learn(WakePlanner::SLEEP_MS, WakePlanner::SLEEP_MS * 1000.0 + lateUs);
}

TEST(WakePlannerTest, SleepsAMillisecondWhileThatEndsAMarginBeforeTheBoundary) {
    const WakePlanner planner; // margin 1000 us until it has learned
    struct Case {
        double remainingUs;
        uint32_t ms;
    };
    for (const Case &c : {Case{5186.72, 1}, Case{2000.0, 1}, Case{1999.0, 0}, Case{0.5, 0}, Case{-300.0, 0}})
        EXPECT_EQ(planner.sleepMs(c.remainingUs), c.ms) << c.remainingUs << " us";
}

TEST(WakePlannerTest, TheMarginIsTheFourthLatestWakeUpRememberedPlusAGuard) {
    WakePlanner planner;
    wakeLate(planner, 300, WakePlanner::REMEMBERED);
    EXPECT_DOUBLE_EQ(planner.marginUs(), 300 + WakePlanner::GUARD_US);
    EXPECT_EQ(planner.sleepMs(1400.0), 1u);
    EXPECT_EQ(planner.sleepMs(1300.0), 0u);

    // Three wake-ups far later than the rest are outliers: the margin stays.
    wakeLate(planner, 30000, 3);
    EXPECT_DOUBLE_EQ(planner.marginUs(), 300 + WakePlanner::GUARD_US);
    // A fourth is not: the margin grows, but only as far as its limit.
    wakeLate(planner, 30000, 1);
    EXPECT_DOUBLE_EQ(planner.marginUs(), WakePlanner::LARGEST_MARGIN_US);
    // Both are forgotten once as many later wake-ups have been seen.
    wakeLate(planner, 100, WakePlanner::REMEMBERED);
    EXPECT_DOUBLE_EQ(planner.marginUs(), 100 + WakePlanner::GUARD_US);
}

TEST(WakePlannerTest, EarlyWakeUpsGiveNoNegativeMargin) {
    WakePlanner planner;
    wakeLate(planner, -500, WakePlanner::REMEMBERED);
    EXPECT_DOUBLE_EQ(planner.marginUs(), 0.0);
    EXPECT_EQ(planner.sleepMs(1000.0), 1u);
}

} // namespace
} // namespace tempra::test
