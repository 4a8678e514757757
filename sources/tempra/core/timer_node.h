// One engine timer event: its worker thread, its clock and its count of
// periods. Shared by the timer service (prepare, start, kill, delay
// change) and the event's worker thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include "tempra.h"
#include "wake_planner.h"

namespace tempra {

// callback(id, 0, user value, 0, 0): the parameter list of a platform
// timer callback, so that the host can hand the same procedures to either.
using TimerCallback = void(TEMPRA_CALL *)(uint32_t id, uint32_t message, uintptr_t user, uintptr_t reserved1,
                                          uintptr_t reserved2);

struct TimerNode {
    uint32_t id = 0; // handle of the node's own memory block
    uintptr_t thread = 0;
    uintptr_t wakeEvent = 0;
    TimerCallback callback = nullptr;
    uintptr_t userValue = 0;
    bool periodic = false;
    void *waveOut = nullptr; // 0 = the counter is the clock
    double unitsPerUs = 0;   // clock units (counts or samples) per microsecond

    std::atomic<uint32_t> running{1};     // cleared by a kill request
    std::atomic<uint32_t> freesItself{0}; // killed from its own callback: the worker frees the node

    // Guards the count below between the worker and a start or a delay
    // change on another thread.
    std::mutex timing;
    double period = 0;    // clock units
    uint32_t fired = 0;   // periods served since the base time
    uint64_t base = 0;    // clock position at the base time
    uint32_t changes = 0; // delay changes so far; a call during which one is made is not counted
    std::atomic<uint32_t> rebases{0}; // base times taken (starts and changes); ends a spin at once

    WakePlanner planner;  // the worker's own
    TimerNode *next = nullptr;
};

// The node's clock now: counter counts, or samples played on the wave output.
uint64_t readClock(const TimerNode &node);

// Clock units from `base` to `now`; negative when the clock went back
// (an audio output whose position restarted).
double unitsBetween(const TimerNode &node, uint64_t base, uint64_t now);

// The node whose worker runs on the calling thread, if any.
TimerNode *workerOfThisThread();

} // namespace tempra
