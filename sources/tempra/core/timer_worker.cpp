// The worker thread of a timer event: one call per period from the base
// time, missed periods made up by calls in quick succession, sleeping
// between calls as long as the wake-up planner allows and spinning on the
// clock for the last stretch.
#include <cmath>
#include <limits>
#include "timer_platform.h"
#include "timer_service.h"

namespace tempra {
namespace {

thread_local TimerNode *workerNode = nullptr;

// What the worker saw at one look at the clock.
struct Look {
    bool due;             // a period has passed that no call has served yet
    uint32_t changes;     // delay changes made so far
    uint32_t rebases;     // base times taken so far
    uint64_t base;
    double boundaryUnits; // the next period boundary, in clock units from base
    double remainingUs;   // until that boundary
};

// Whole periods in `units`: 0 when the clock went back, saturated far ahead.
uint32_t wholePeriods(double units, double period) {
    const double periods = std::trunc(units / period);
    if (!(periods > 0.0))
        return 0;
    return periods < std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(periods)
                                                          : std::numeric_limits<uint32_t>::max();
}

Look look(TimerNode &node) {
    std::lock_guard<std::mutex> timing(node.timing);
    const double units = unitsBetween(node, node.base, readClock(node));
    const uint32_t elapsed = wholePeriods(units, node.period);
    const double boundary = (static_cast<double>(node.fired) + 1.0) * node.period;
    return {elapsed > node.fired, node.changes,   node.rebases.load(), node.base,
            boundary,            (boundary - units) / node.unitsPerUs};
}

// Counts the call just made, unless the delay was changed during it: the
// change restarted the count from its own moment.
void countCall(TimerNode &node, uint32_t changesBefore) {
    std::lock_guard<std::mutex> timing(node.timing);
    if (node.changes == changesBefore)
        node.fired += 1;
}

// Sleeps towards the next boundary while it is far enough away, and
// learns how late the wake-up came.
void sleepTowards(TimerNode &node, uint32_t ms) {
    const uint64_t before = readClock(node);
    if (!timerPlatform().waitForEvent(node.wakeEvent, ms))
        node.planner.learn(ms, unitsBetween(node, before, readClock(node)) / node.unitsPerUs);
}

// Touches the first code byte of the callback as the last stretch begins:
// after a sleep the processor's address translations for it may be gone
// (on a virtual machine their refill costs a good part of a microsecond),
// and the call at the boundary should not wait for them.
void warmUp(const TimerNode &node) {
    const auto *code = reinterpret_cast<const volatile unsigned char *>(reinterpret_cast<uintptr_t>(node.callback));
    (void)*code;
}

// The last stretch: watches the clock alone, in the tightest loop, until
// the boundary (true: call now) or a new base time or a kill (false).
bool spinTo(const TimerNode &node, const Look &seen) {
    warmUp(node);
    for (;;) {
        if (!node.running.load(std::memory_order_relaxed) ||
            node.rebases.load(std::memory_order_relaxed) != seen.rebases)
            return false;
        if (unitsBetween(node, seen.base, readClock(node)) >= seen.boundaryUnits)
            return true;
    }
}

void serve(TimerNode &node) {
    while (node.running.load()) {
        const Look seen = look(node);
        if (!seen.due) {
            const uint32_t ms = node.planner.sleepMs(seen.remainingUs);
            if (ms != 0) {
                sleepTowards(node, ms);
                continue;
            }
            if (!spinTo(node, seen))
                continue;
        }
        node.callback(node.id, 0, node.userValue, 0, 0);
        if (!node.periodic)
            return; // a one-shot event calls once; its thread ends
        countCall(node, seen.changes);
    }
}

} // namespace

TimerNode *workerOfThisThread() { return workerNode; }

void runTimerWorker(void *argument) {
    TimerNode &node = *static_cast<TimerNode *>(argument);
    workerNode = &node;
    serve(node);
    workerNode = nullptr;
    if (node.freesItself.load())
        freeTimerNode(&node);
}

} // namespace tempra
