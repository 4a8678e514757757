#include "wake_planner.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace tempra {
namespace {
constexpr double US_PER_MS = 1000.0;
}

WakePlanner::WakePlanner() { std::fill(std::begin(lateness_), std::end(lateness_), float(FIRST_MARGIN_US)); }

uint32_t WakePlanner::sleepMs(double remainingUs, uint32_t longestMs) const {
    const double sleepable = (remainingUs - margin_) / US_PER_MS;
    if (!(sleepable >= 1.0))
        return 0;
    return sleepable < longestMs ? static_cast<uint32_t>(sleepable) : longestMs;
}

void WakePlanner::learn(uint32_t requestedMs, double tookUs) {
    lateness_[next_] = static_cast<float>(tookUs - requestedMs * US_PER_MS);
    next_ = (next_ + 1) % REMEMBERED;
    float sorted[REMEMBERED];
    std::copy(std::begin(lateness_), std::end(lateness_), sorted);
    std::nth_element(sorted, sorted + REMEMBERED - 2, sorted + REMEMBERED);
    margin_ = std::clamp(sorted[REMEMBERED - 2] + GUARD_US, 0.0, LARGEST_MARGIN_US);
}

} // namespace tempra
