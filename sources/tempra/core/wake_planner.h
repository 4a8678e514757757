// How a timer worker sleeps before its next call. It sleeps a millisecond
// at a time: under Wine a short sleep wakes far more punctually than a long
// one, and waking often lets the worker see a kill or a re-timing soon.
// A sleep wakes late by an amount that varies from one sleep to the next,
// so the planner keeps the lateness of the latest wake-ups and stops
// sleeping a margin of about their 97th percentile before the boundary;
// the worker spins on the clock through the rest. A wake-up later than
// the margin still finds, on average, half a millisecond of spin to spare;
// the rarer wake-ups that come milliseconds late (under Wine about one in
// a hundred) do not make the worker spin for the others.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tempra {

class WakePlanner {
public:
    static constexpr uint32_t SLEEP_MS = 1;
    // Wake-ups remembered; the margin is the MARGIN_RANK-th latest of them.
    static constexpr size_t REMEMBERED = 128;
    static constexpr size_t MARGIN_RANK = 4;
    // Margin before anything has been learned: the first sleeps end early.
    static constexpr double FIRST_MARGIN_US = 1000.0;
    // Added to the learned lateness.
    static constexpr double GUARD_US = 20.0;
    // The largest margin: one tick of the platform's default 15.6-ms timer
    // (a sleep on a system that keeps it wakes that late).
    static constexpr double LARGEST_MARGIN_US = 16000.0;

    WakePlanner();

    // SLEEP_MS when the next call, due in `remainingUs`, is far enough away
    // for a sleep to end a margin before it; 0 = spin (look again at once).
    uint32_t sleepMs(double remainingUs) const;
    // A sleep of `requestedMs` that ended after `tookUs` (not woken early).
    void learn(uint32_t requestedMs, double tookUs);
    double marginUs() const { return margin_; }

private:
    float lateness_[REMEMBERED];
    size_t next_ = 0;
    double margin_ = FIRST_MARGIN_US;
};

} // namespace tempra
