// How long a timer worker may sleep before its next call. A wait of whole
// milliseconds wakes late by an amount that varies from one wait to the
// next (under load, or under Wine, by far more than a millisecond now and
// then), so the planner keeps the lateness of the latest wake-ups and
// leaves a margin of about their 99th percentile before the boundary; the
// worker spins on the clock through the margin.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tempra {

class WakePlanner {
public:
    // Wake-ups remembered: the margin is the second-latest of them.
    static constexpr size_t REMEMBERED = 128;
    // Margin before anything has been learned: the first waits stay short.
    static constexpr double FIRST_MARGIN_US = 1000.0;
    // Added to the learned lateness.
    static constexpr double GUARD_US = 20.0;
    // A margin never grows beyond this: later wake-ups are too rare to be
    // worth spinning for.
    static constexpr double LARGEST_MARGIN_US = 2000.0;

    WakePlanner();

    // Whole milliseconds to sleep when the next call is due in
    // `remainingUs`, at most `longestMs`; 0 = spin (look again at once).
    uint32_t sleepMs(double remainingUs, uint32_t longestMs) const;
    // A sleep of `requestedMs` that ended after `tookUs` (not woken early).
    void learn(uint32_t requestedMs, double tookUs);
    double marginUs() const { return margin_; }

private:
    float lateness_[REMEMBERED];
    size_t next_ = 0;
    double margin_ = FIRST_MARGIN_US;
};

} // namespace tempra
