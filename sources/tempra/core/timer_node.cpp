/*
 * Reads a timer event's clock, wave-output samples or else the counter, and measures spans on it.
 */
#include "timer_node.h"
#include "timer_platform.h"

namespace tempra {

uint64_t readClock(const TimerNode &node) {
    return node.waveOut ? timerPlatform().waveOutSamples(node.waveOut) : timerPlatform().queryPerformanceCounter();
}

double unitsBetween(const TimerNode &node, uint64_t base, uint64_t now) {
    if (node.waveOut)
        return static_cast<double>(static_cast<uint32_t>(now)) - static_cast<double>(static_cast<uint32_t>(base));
    return static_cast<double>(static_cast<int64_t>(now - base));
}

} // namespace tempra
