/*
 * Keeps a ring of the latest sleep lateness values; learn overwrites the oldest and recomputes the
 * margin as the fourth-latest value plus a guard, clamped to 0-16 ms.
 */
#include "wake_planner.h"
#include <algorithm>
#include <iterator>

namespace tempra {
namespace {
constexpr double US_PER_MS = 1000.0;
}

WakePlanner::WakePlanner() { std::fill(std::begin(lateness_), std::end(lateness_), float(FIRST_MARGIN_US)); }

uint32_t WakePlanner::sleepMs(double remainingUs) const {
    // With 1500 µs remaining and a 400 µs margin, 1100 µs is at least 1000, so it sleeps 1 ms.
    return remainingUs - margin_ >= SLEEP_MS * US_PER_MS ? SLEEP_MS : 0;
}

void WakePlanner::learn(uint32_t requestedMs, double tookUs) {
    lateness_[next_] = static_cast<float>(tookUs - requestedMs * US_PER_MS);
    next_ = (next_ + 1) % REMEMBERED;
    float sorted[REMEMBERED];
    std::copy(std::begin(lateness_), std::end(lateness_), sorted);
    float *const rank = sorted + REMEMBERED - MARGIN_RANK;
    std::nth_element(sorted, rank, sorted + REMEMBERED);
    margin_ = std::clamp(*rank + GUARD_US, 0.0, LARGEST_MARGIN_US);
}

} // namespace tempra
