// The engine's timer events on the fake timer platform: the calling
// pattern on both clocks, refused delays, catch-up, delay changes from any
// thread, start again, and kill in every situation.
#include <cmath>
#include <limits>
#include <thread>
#include "timer_fixture.h"

namespace tempra::test {
namespace {

// Boundaries k = 1..n of a period, in microseconds from the base time.
std::vector<double> boundaries(double periodUs, size_t n, double fromUs = 0) {
    std::vector<double> times;
    // Boundary k lies k periods after fromUs, and k starts at 1 because no call is due at the base
    // time itself; periodUs 3000, n 3 and fromUs 0 give 3000, 6000 and 9000.
    for (size_t k = 1; k <= n; ++k)
        times.push_back(fromUs + k * periodUs);
    return times;
}

using TimerServiceTest = TimerTest;

TEST_F(TimerServiceTest, CallsOncePerPeriodFromOnePeriodAfterTheStartOnTheCounter) {
    // Two of the delays are fractional, so their boundaries fall between the counter's 0.1 us
    // counts; expectOnTime still accepts a call up to ON_TIME_US after each boundary.
    for (double delayUs : {1041.6666666666667, 5186.7219917012448, 250.0}) {
        SCOPED_TRACE(delayUs);
        // The same Calls record serves every delay in the loop, so it is emptied first and
        // runUntilCalls and callTimesUs see only this event's calls.
        calls.at.clear();
        const uint32_t id = prepare(delayUs);
        ASSERT_NE(id, 0u);
        // start reads base from the test-driven counter just before starting the event, so call
        // times are measured from the moment the event was started with.
        ASSERT_EQ(start(id), 1u);
        runUntilCalls(6);
        expectOnTime(callTimesUs(base), boundaries(delayUs, 6));
        // The event is killed before the next delay is tried, so it cannot add calls to the list
        // that the next iteration clears and reads.
        EXPECT_EQ(killTimerEvent(id), 1u);
    }
}

TEST_F(TimerServiceTest, OnTheAudioClockTheCallsFollowTheSamplesPlayed) {
    // 1041.67 us are 45.9375 samples at 44100 Hz: call k comes with the
    // first sample at or past k * 45.9375 samples from the start.
    const double delayUs = 1041.6666666666667;
    // The audio-clock flag together with the fake's wave output makes the event follow the samples
    // played rather than the counter.
    const uint32_t id = prepare(delayUs, TEMPRA_TIMER_AUDIO_CLOCK, FakeTimerPlatform::WAVE_OUT);
    ASSERT_NE(id, 0u);
    // The sample position at the start; every expected boundary below is counted from it.
    const uint32_t startSamples = timers.samplesAt(timers.now());
    ASSERT_EQ(start(id), 1u);
    runUntilCalls(5);
    // At 44100 Hz this is 44100 / 1e6 * 1041.67 = 45.9375 samples per period.
    const double samplesPerPeriod = timers.sampleRate / 1e6 * delayUs;
    // The expected times below come from absolute sample numbers, so the actual times are measured
    // from START_COUNT rather than from base.
    const std::vector<double> actual = callTimesUs(FakeTimerPlatform::START_COUNT);
    ASSERT_EQ(actual.size(), 5u);
    for (size_t k = 0; k < actual.size(); ++k) {
        // Call k waits for the first whole sample at or past (k + 1) periods; for k = 0 that is
        // ceil(45.9375) = 46 samples after startSamples.
        const double sample = startSamples + std::ceil((k + 1) * samplesPerPeriod);
        // The sample is turned into counts and rounded up to the first count at which it has
        // played; 46 samples give 46e7 / 44100 = 10430.8, so 10431 counts, or 1043.1 us.
        const double expectedUs = std::ceil(sample * FakeTimerPlatform::COUNTS_PER_SECOND / timers.sampleRate) / US;
        // The tolerance of 0.15 us is one and a half counts.
        EXPECT_NEAR(actual[k], expectedUs, 0.15) << "call " << k;
    }
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, TheAudioClockIsUsedOnlyWithItsFlagAndAWaveOutput) {
    // The wave output stands still: an event on its samples never calls.
    timers.samplesFrozen = true;
    struct Case {
        uint32_t flags;
        void *waveOut;
        bool onSamples;
    };
    // Only the last case, the audio flag alone with a wave output, runs on samples. Without a wave
    // output, without the audio flag, or with an extra flag bit set, the event runs on the counter
    // and calls during the 20 ms run.
    for (const Case &c : {Case{TEMPRA_TIMER_AUDIO_CLOCK, nullptr, false},
                          Case{TEMPRA_TIMER_PERIODIC, FakeTimerPlatform::WAVE_OUT, false},
                          Case{TEMPRA_TIMER_AUDIO_CLOCK | 1, FakeTimerPlatform::WAVE_OUT, false},
                          Case{TEMPRA_TIMER_AUDIO_CLOCK, FakeTimerPlatform::WAVE_OUT, true}}) {
        SCOPED_TRACE(c.flags);
        calls.at.clear();
        const uint32_t id = prepare(3000, c.flags, c.waveOut);
        ASSERT_NE(id, 0u);
        start(id);
        timers.runForUs(20000);
        // On the counter, 20000 us at a 3000 us period give six calls, while on the frozen samples
        // there are none; so the list is empty exactly when the event uses samples.
        EXPECT_EQ(calls.at.empty(), c.onSamples);
        EXPECT_EQ(killTimerEvent(id), 1u);
    }
}

TEST_F(TimerServiceTest, OnAStillAudioClockTheWorkerWaitsAndCatchesUpWhenItMoves) {
    timers.samplesFrozen = true;
    const double delayUs = 3000;
    const uint32_t id = prepare(delayUs, TEMPRA_TIMER_AUDIO_CLOCK, FakeTimerPlatform::WAVE_OUT);
    start(id);
    EXPECT_TRUE(timers.runForUs(50000)) << "a still clock is waited for, not spun on";
    EXPECT_TRUE(calls.at.empty());
    // The output jumps 3.5 periods on: three calls in a row, then none.
    timers.frozenSamples = static_cast<uint32_t>(3.5 * delayUs * timers.sampleRate / 1e6);
    timers.runForUs(50000);
    // All three overdue calls come as the worker resumes, and no fourth follows because the frozen
    // position stays short of the next boundary.
    EXPECT_EQ(calls.at.size(), 3u);
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, AnAudioClockThatGoesBackMakesNoCallsUntilItPassesTheCountAgain) {
    // An output whose position restarts (reset, reopened) is behind the
    // base time: no calls, until it passes the next boundary again.
    timers.samplesFrozen = true;
    // The frozen position at the start becomes the event's base in samples.
    timers.frozenSamples = 100000;
    const double delayUs = 3000; // 132.3 samples
    const uint32_t id = prepare(delayUs, TEMPRA_TIMER_AUDIO_CLOCK, FakeTimerPlatform::WAVE_OUT);
    start(id);
    // 140 samples past the base passes boundary 1 (132.3) but not boundary 2 (264.6): one call.
    timers.frozenSamples = 100000 + 140;
    timers.runForUs(10000);
    ASSERT_EQ(calls.at.size(), 1u);
    // Position 500 lies far behind the base of 100000, and 50 ms at that position must bring no
    // call.
    timers.frozenSamples = 500;
    timers.runForUs(50000);
    EXPECT_EQ(calls.at.size(), 1u);
    // 270 samples past the base passes boundary 2 at 264.6, so exactly one more call comes: the
    // jump back did not reset the count.
    timers.frozenSamples = 100000 + 270;
    timers.runForUs(10000);
    EXPECT_EQ(calls.at.size(), 2u);
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, WithoutTheCounterOnlyTheAudioClockCanBeUsed) {
    // With counterAvailable cleared, prepare must refuse any event that would need the counter.
    globals.counterAvailable = 0;
    EXPECT_EQ(prepare(1000), 0u);
    EXPECT_EQ(prepare(1000, TEMPRA_TIMER_AUDIO_CLOCK), 0u) << "no wave output: the counter is needed";
    const uint32_t id = prepare(1000, TEMPRA_TIMER_AUDIO_CLOCK, FakeTimerPlatform::WAVE_OUT);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(killTimerEvent(id), 1u);
    // Even after a successful kill, expectGone checks that every later operation on the id fails
    // and that no block or handle is left.
    expectGone(id);
}

TEST_F(TimerServiceTest, PrepareRefusesWhatGivesNoPeriodAndLeavesNothingBehind) {
    struct Case {
        const char *what;
        double delayUs;
        uint32_t flags;
        void *waveOut;
        uint32_t sampleRate;
        TimerCallback callback;
    };
    void *const wave = FakeTimerPlatform::WAVE_OUT;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Each case names the one input that makes it fail: zero, negative, NaN or infinite delays
    // give no period, sample rate 0 gives no sample period on the audio clock, and a null callback
    // leaves nothing to call.
    for (const Case &c : {Case{"zero delay", 0.0, 1, nullptr, 44100, recordCall},
                          Case{"zero delay on samples", 0.0, TEMPRA_TIMER_AUDIO_CLOCK, wave, 44100, recordCall},
                          Case{"negative delay", -1000.0, 1, nullptr, 44100, recordCall},
                          Case{"delay not a number", nan, 1, nullptr, 44100, recordCall},
                          Case{"infinite delay", infinity, 0, nullptr, 44100, recordCall},
                          Case{"sample rate 0", 1000.0, TEMPRA_TIMER_AUDIO_CLOCK, wave, 0, recordCall},
                          Case{"no callback", 1000.0, 1, nullptr, 44100, nullptr}}) {
        // User data 0 is passed because no call may happen.
        EXPECT_EQ(prepareTimerEvent(c.delayUs, c.callback, 0, c.flags, c.waveOut, c.sampleRate), 0u) << c.what;
    }
    // Checked after all the refusals: none of them may leave a memory block or an open handle
    // behind.
    EXPECT_TRUE(fake.blocks.empty());
    EXPECT_EQ(timers.openHandles(), 0u);
}

TEST_F(TimerServiceTest, ADelayChangeToNoPeriodIsRefusedAndTheEventKeepsItsPeriod) {
    const double delayUs = 3000;
    const uint32_t id = prepare(delayUs);
    start(id);
    runUntilCalls(2);
    for (double bad : {0.0, -3000.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(changeTimerEventDelay(id, bad), 0u) << bad;
    // The two calls before the refused changes and the two after all fall on the original 3000 us
    // boundaries, so period and count were left untouched.
    runUntilCalls(4);
    expectOnTime(callTimesUs(base), boundaries(delayUs, 4));
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, APrepareThatCannotHaveItsResourcesLeavesNothingBehind) {
    // Pointers to the three failure switches let one loop fail memory allocation, event creation
    // and thread creation in turn.
    bool *const failures[] = {&fake.failAllocations, &timers.failEvents, &timers.failThreads};
    for (bool *failure : failures) {
        *failure = true;
        // Each switch fails one step of prepare, which must then give back whatever it had already
        // obtained, as the two checks below show.
        EXPECT_EQ(prepare(1000), 0u);
        EXPECT_TRUE(fake.blocks.empty());
        EXPECT_EQ(timers.openHandles(), 0u);
        *failure = false;
    }
}

TEST_F(TimerServiceTest, AWorkerHeldUpForThreeAndAHalfPeriodsCallsThreeTimesInARow) {
    const double periodUs = 5000;
    const uint32_t id = prepare(periodUs);
    start(id);
    runUntilCalls(1);
    // 1.5 periods is 7500 us, between call 1 at 5000 and call 2 at 10000.
    ASSERT_TRUE(timers.runUntil(after(base, 1.5 * periodUs))) << "the worker sleeps towards call 2";
    // The wait is held until 4.5 periods (22500 us), so boundaries 2, 3 and 4 (10000, 15000,
    // 20000) all pass while the worker cannot run.
    timers.endWaitAt(after(base, 4.5 * periodUs));
    runUntilCalls(5);
    const std::vector<double> times = callTimesUs(base);
    ASSERT_EQ(times.size(), 5u);
    // Calls 2 to 4 all come about 22500 us after the base, one right after the other: none of the
    // missed boundaries is skipped.
    for (size_t k = 1; k <= 3; ++k)
        EXPECT_NEAR(times[k], 4.5 * periodUs, 1.0) << "call " << k << " comes as the worker resumes";
    // Call 5 is back on schedule at 25000 us, so catching up keeps the original boundaries.
    expectOnTime({times[4]}, {5 * periodUs});
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, StartingAgainTakesANewBaseTimeAndKeepsTheCount) {
    const double delayUs = 3000;
    const uint32_t id = prepare(delayUs);
    start(id);
    runUntilCalls(3);
    // 3.5 delays is 10500 us, halfway between call 3 at 9000 and call 4 at 12000.
    timers.runUntil(after(base, 3.5 * delayUs));
    ASSERT_EQ(start(id), 1u);
    runUntilCalls(4);
    // Measured from the new base, the fourth call must come 4 delays later rather than 1: the
    // three calls made are kept, so the next call is due at boundary 4 of the new base.
    expectOnTime(callTimesUs(base, 3), {4 * delayUs});
    EXPECT_EQ(killTimerEvent(id), 1u);
}

// Delay changes: exactly one call one new period after the change, from
// whichever thread, and the call during which it is made is not counted.
TEST_F(TimerServiceTest, ADelayChangeInsideTheCallbackGivesTheNextCallOneNewPeriodLater) {
    const double oldUs = 3000, newUs = 5000;
    uint64_t changedAt = 0;
    calls.during = [&](uint32_t id) {
        // recordCall stores the time before it runs during, so size 2 means this is the second
        // call.
        if (calls.at.size() == 2) {
            changedAt = timers.now();
            EXPECT_EQ(changeTimerEventDelay(id, newUs), 1u);
        }
    };
    const uint32_t id = prepare(oldUs);
    start(id);
    runUntilCalls(5);
    // The first two calls come at 3000 and 6000 us; from the change made during call 2, the calls
    // come every 5000 us, at 11000, 16000 and 21000.
    expectOnTime(callTimesUs(base, 0), {oldUs, 2 * oldUs, 2 * oldUs + newUs, 2 * oldUs + 2 * newUs,
                                        2 * oldUs + 3 * newUs});
    // The change is made at the counter value of call 2, so the new period counts from that call's
    // own time.
    EXPECT_EQ(changedAt, calls.at[1]);
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, ADelayChangeFromAnotherThreadWhileTheWorkerSleepsGivesExactlyOneCall) {
    const double oldUs = 3000, newUs = 2000;
    const uint32_t id = prepare(oldUs);
    start(id);
    runUntilCalls(1);
    // 3500 us is 500 us after call 1, while the worker sleeps towards the old boundary at 6000.
    ASSERT_TRUE(timers.runUntil(after(base, oldUs + 500))) << "the worker sleeps";
    const uint64_t changedAt = timers.now();
    EXPECT_EQ(changeTimerEventDelay(id, newUs), 1u);
    runUntilCalls(3);
    // Running on to 2.5 new periods after the change lets an extra call, such as one at the old
    // boundary of 6000 us, show up and fail the size check below.
    timers.runUntil(after(changedAt, 2.5 * newUs));
    // Exactly two calls follow the change, at 2000 and 4000 us after it; the old boundary at 6000
    // us (2500 us after it) brings no call.
    expectOnTime(callTimesUs(changedAt, 1), {newUs, 2 * newUs});
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, ADelayChangeFromAnotherThreadDuringTheCallbackIsNotCountedAsTheCall) {
    const double oldUs = 3000, newUs = 4000;
    uint64_t changedAt = 0;
    calls.during = [&](uint32_t id) {
        // The other thread is joined before the callback returns, so the change lands while the
        // worker is still inside call 2.
        if (calls.at.size() == 2) {
            changedAt = timers.now();
            std::thread([&] { EXPECT_EQ(changeTimerEventDelay(id, newUs), 1u); }).join();
        }
    };
    const uint32_t id = prepare(oldUs);
    start(id);
    runUntilCalls(4);
    // Calls 3 and 4 come one and two new periods after the change; the call in progress is not
    // taken as the first call of the new period.
    expectOnTime(callTimesUs(changedAt, 2), {newUs, 2 * newUs});
    EXPECT_EQ(killTimerEvent(id), 1u);
}

TEST_F(TimerServiceTest, TheWorkerLearnsHowLateItWakesAndWakesEarlierFromThenOn) {
    // Every sleep of a millisecond ends 1.5 ms late, more than the first
    // margin allows: towards call 1, due at 4.8 ms, the worker sleeps at 0
    // and 2.5 ms and wakes at 5 ms; towards call 2 (9.6 ms), at 5 and 7.5
    // ms, waking at 10 ms. Four late wake-ups teach it the margin.
    timers.everyWaitLateUs = 1500;
    const double periodUs = 4800;
    const uint32_t id = prepare(periodUs);
    start(id);
    runUntilCalls(8);
    const std::vector<double> times = callTimesUs(base);
    // Calls 1 and 2 are due at 4800 and 9600 us but come at 5000 and 10000 us, as the comment
    // above traces.
    EXPECT_NEAR(times[0], 5000, 2.0) << "late";
    EXPECT_NEAR(times[1], 10000, 2.0) << "late";
    // From call 3 on, every call is on time: boundaries 3 to 8 of the period, 14400 to 38400 us.
    expectOnTime(std::vector<double>(times.begin() + 2, times.end()), boundaries(periodUs, 6, 2 * periodUs));
    EXPECT_EQ(killTimerEvent(id), 1u);
}

// Kill: returns promptly in every case, the callback is not called again,
// and nothing of the event is left.
TEST_F(TimerServiceTest, KillOfASleepingWorkerWakesItAndEndsIt) {
    const uint32_t id = prepare(3000);
    start(id);
    runUntilCalls(2);
    // 6500 us is 500 us after call 2, while the worker sleeps towards call 3 at 9000.
    ASSERT_TRUE(timers.runUntil(after(base, 6500)));
    EXPECT_EQ(killTimerEvent(id), 1u);
    // No call is made after the kill returns.
    EXPECT_EQ(calls.at.size(), 2u);
    expectGone(id);
}

TEST_F(TimerServiceTest, KillOfASpinningWorkerEndsIt) {
    const uint32_t id = prepare(3000);
    start(id);
    // 2950 us is 50 us before call 1, and runUntil returning false is what shows the worker
    // spinning.
    ASSERT_FALSE(timers.runUntil(after(base, 2950))) << "the worker spins towards call 1";
    EXPECT_EQ(killTimerEvent(id), 1u);
    // The kill came before the first boundary, so the callback never ran.
    EXPECT_TRUE(calls.at.empty());
    expectGone(id);
}

TEST_F(TimerServiceTest, KillOfAnEventNeverStartedEndsItsWorkerAtOnce) {
    // The event is prepared but never started, so kill meets a worker that has no base time.
    const uint32_t id = prepare(3000);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(killTimerEvent(id), 1u);
    EXPECT_TRUE(calls.at.empty());
    expectGone(id);
}

TEST_F(TimerServiceTest, KillFromItsOwnCallbackReturnsAtOnceAndTheWorkerFreesTheEvent) {
    // A one-shot event's worker would end after its only call anyway, and kill made during that
    // very call must work as well.
    for (uint32_t flags : {TEMPRA_TIMER_PERIODIC, TEMPRA_TIMER_ONESHOT}) {
        SCOPED_TRACE(flags);
        calls.at.clear();
        uint32_t killed = 0;
        calls.during = [&](uint32_t id) {
            // Called on the worker's own thread, so kill cannot wait for the callback to return;
            // it must return 1 at once, and the worker frees the event afterwards.
            killed = killTimerEvent(id);
            EXPECT_EQ(changeTimerEventDelay(id, 1000), 0u) << "the event is gone for everyone else";
        };
        const uint32_t id = prepare(3000, flags);
        start(id);
        runUntilCalls(1);
        // Waits for the worker thread to end before the event is checked.
        timers.awaitEnded();
        EXPECT_EQ(killed, 1u);
        // 10 ms more is over three periods, enough for any further call to show.
        timers.runForUs(10000);
        EXPECT_EQ(calls.at.size(), 1u);
        expectGone(id);
    }
}

TEST_F(TimerServiceTest, KillFromAnotherThreadDuringTheCallbackReturnsOnceTheCallbackHasReturned) {
    std::thread killer;
    uint32_t killed = 0;
    calls.during = [&](uint32_t id) {
        // The killer thread is started inside call 2 but joined only after runUntilCalls returns,
        // so kill is running while the callback is still in progress.
        if (calls.at.size() == 2)
            killer = std::thread([&killed, id] { killed = killTimerEvent(id); });
    };
    const uint32_t id = prepare(3000);
    start(id);
    runUntilCalls(2);
    killer.join();
    EXPECT_EQ(killed, 1u);
    timers.runForUs(10000);
    // No third call follows the kill.
    EXPECT_EQ(calls.at.size(), 2u);
    expectGone(id);
}

TEST_F(TimerServiceTest, AOneShotEventCallsOnceAndItsThreadEnds) {
    const double delayUs = 3000;
    const uint32_t id = prepare(delayUs, TEMPRA_TIMER_ONESHOT);
    start(id);
    runUntilCalls(1);
    // A one-shot worker ends by itself after its call, and the 20 ms that follow check that no
    // second call comes.
    timers.awaitEnded();
    timers.runForUs(20000);
    expectOnTime(callTimesUs(base), {delayUs});
    // The ended one-shot event still exists until it is killed; kill returns 1 and only then is it
    // gone.
    EXPECT_EQ(killTimerEvent(id), 1u);
    expectGone(id);
}

} // namespace
} // namespace tempra::test
