// Engine timer events on the fake timer platform: a counter of 10 MHz
// (0.1 us per count) that the test drives, and a callback that records the
// counter at each call.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "engine.h"
#include "fake_platform.h"
#include "fake_timer_platform.h"
#include "timer_service.h"

namespace tempra::test {

// The calls of one event, as counter values; `during` runs inside each call.
struct Calls {
    FakeTimerPlatform *clock = nullptr;
    std::vector<uint64_t> at;
    std::function<void(uint32_t id)> during;
};

inline void TEMPRA_CALL recordCall(uint32_t id, uint32_t message, uintptr_t user, uintptr_t reserved1,
                                   uintptr_t reserved2) {
    Calls &calls = *reinterpret_cast<Calls *>(user);
    calls.at.push_back(calls.clock->now());
    EXPECT_EQ(message, 0u);
    EXPECT_EQ(reserved1, 0u);
    EXPECT_EQ(reserved2, 0u);
    if (calls.during)
        calls.during(id);
}

class TimerTest : public EngineTest {
protected:
    static constexpr double US = double(FakeTimerPlatform::COUNTS_PER_US);
    // A call found within this many microseconds after its boundary is on time.
    static constexpr double ON_TIME_US = 0.5;
    static constexpr double STEP_US = 100;
    static constexpr double GIVE_UP_US = 10e6;

    TimerTest() {
        installTimerPlatform(&timers);
        fake.counterFrequency = FakeTimerPlatform::COUNTS_PER_SECOND;
        startUp();
        calls.clock = &timers;
    }
    ~TimerTest() override {
        // Events a failed test left running must not outlive their platform.
        for (uint32_t id : prepared)
            killTimerEvent(id);
    }

    uint32_t prepare(double delayUs, uint32_t flags = TEMPRA_TIMER_PERIODIC, void *waveOut = nullptr) {
        const uint32_t id = prepareTimerEvent(delayUs, recordCall, reinterpret_cast<uintptr_t>(&calls), flags,
                                              waveOut, timers.sampleRate);
        prepared.push_back(id);
        return id;
    }
    // Starts the event; its base time is the counter at this moment.
    uint32_t start(uint32_t id) {
        base = timers.now();
        return startTimerEvent(id, timers.queryPerformanceCounter());
    }
    // Lets time run in steps of STEP_US until `count` calls have been made in all.
    void runUntilCalls(size_t count) {
        for (double us = 0; calls.at.size() < count; us += STEP_US) {
            if (us > GIVE_UP_US) {
                ADD_FAILURE() << "only " << calls.at.size() << " of " << count << " calls";
                return;
            }
            timers.runForUs(STEP_US);
        }
    }
    // The clock `us` microseconds after `from`, in counts.
    static uint64_t after(uint64_t from, double us) { return from + static_cast<uint64_t>(us * US); }
    // Microseconds from `from` to each call since call `first`.
    std::vector<double> callTimesUs(uint64_t from, size_t first = 0) const {
        std::vector<double> times;
        for (size_t k = first; k < calls.at.size(); ++k)
            times.push_back(double(calls.at[k] - from) / US);
        return times;
    }
    // Each call came at its expected time or just after (within ON_TIME_US).
    static void expectOnTime(const std::vector<double> &actual, const std::vector<double> &expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t k = 0; k < actual.size(); ++k) {
            EXPECT_GE(actual[k], expected[k]) << "call " << k << " came early";
            EXPECT_LE(actual[k], expected[k] + ON_TIME_US) << "call " << k << " came late";
        }
    }
    // The event no longer exists: every operation on it fails, and nothing
    // of it is left: no memory block, no thread or event handle.
    void expectGone(uint32_t id) {
        EXPECT_EQ(startTimerEvent(id, timers.now()), 0u);
        EXPECT_EQ(changeTimerEventDelay(id, 1000.0), 0u);
        EXPECT_EQ(killTimerEvent(id), 0u);
        timers.awaitEnded();
        EXPECT_TRUE(fake.blocks.empty());
        EXPECT_EQ(timers.openHandles(), 0u);
    }

    FakeTimerPlatform timers;
    Calls calls;
    uint64_t base = 0;
    std::vector<uint32_t> prepared;
};

} // namespace tempra::test
