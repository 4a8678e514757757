#include "timer_service.h"
#include <cmath>
#include <new>
#include "engine.h"
#include "platform.h"
#include "timer_platform.h"

namespace tempra {

TimerPlatform *installedTimerPlatform = nullptr;

namespace {

static_assert(alignof(TimerNode) <= 8, "timer nodes live in movable memory blocks, aligned to 8 bytes");

// All prepared events, in order of preparation. The lock keeps a kill, a
// prepare or a lookup on one thread from meeting a change of the list on
// another (a callback re-timing its event while the host prepares one).
std::mutex listLock;
TimerNode *timerList = nullptr;

// A period the worker can count: finite and above zero. (A zero period is
// refused; a negative or NaN one would never fire, or fire without end.)
bool isValidPeriod(double period) { return std::isfinite(period) && period > 0.0; }

TimerNode *find(uint32_t id) {
    for (TimerNode *node = timerList; node; node = node->next) {
        if (node->id == id)
            return node;
    }
    return nullptr;
}

TimerNode *unlink(uint32_t id) {
    std::lock_guard<std::mutex> guard(listLock);
    for (TimerNode **link = &timerList; *link; link = &(*link)->next) {
        TimerNode *node = *link;
        if (node->id == id) {
            *link = node->next;
            return node;
        }
    }
    return nullptr;
}

void append(TimerNode *node) {
    std::lock_guard<std::mutex> guard(listLock);
    TimerNode **link = &timerList;
    while (*link)
        link = &(*link)->next;
    *link = node;
}

// The clock at the moment of a call: the counter, read before anything
// else so that a base time is as close to the call as it can be.
struct Moment {
    uint64_t counter;
    uint64_t on(const TimerNode &node) const { return node.waveOut ? readClock(node) : counter; }
};

void release(TimerNode *node) {
    const uint32_t handle = node->id;
    node->~TimerNode();
    platform().globalFree(handle);
}

} // namespace

uint32_t prepareTimerEvent(double delayUs, TimerCallback callback, uintptr_t user, uint32_t flags, void *waveOut,
                           uint32_t sampleRate) {
    if (flags != TEMPRA_TIMER_AUDIO_CLOCK)
        waveOut = nullptr;
    if (!waveOut && !globals.counterAvailable)
        return 0;
    // Clock units per microsecond: the counter's counts, taken as the
    // integer they are, or the output's samples.
    const double unitsPerUs =
        (waveOut ? static_cast<double>(sampleRate) : static_cast<double>(globals.counterFrequency)) / 1000000.0;
    const double period = unitsPerUs * delayUs;
    if (!isValidPeriod(period) || !callback)
        return 0;

    uint32_t handle = 0;
    void *block = platform().globalAlloc(sizeof(TimerNode), handle);
    if (!block)
        return 0;
    TimerNode *node = new (block) TimerNode;
    node->id = handle;
    node->callback = callback;
    node->userValue = user;
    node->periodic = flags != TEMPRA_TIMER_ONESHOT;
    node->waveOut = waveOut;
    node->unitsPerUs = unitsPerUs;
    node->period = period;
    node->wakeEvent = timerPlatform().createEvent();
    if (!node->wakeEvent) {
        release(node);
        return 0;
    }
    node->thread = timerPlatform().createWorkerThread(node);
    if (!node->thread) {
        timerPlatform().closeHandle(node->wakeEvent);
        release(node);
        return 0;
    }
    append(node);
    return handle;
}

uint32_t startTimerEvent(uint32_t id, uint64_t counterAtCall) {
    const Moment now{counterAtCall};
    std::lock_guard<std::mutex> guard(listLock);
    TimerNode *node = find(id);
    if (!node)
        return 0;
    {
        std::lock_guard<std::mutex> timing(node->timing);
        node->base = now.on(*node);
        node->rebases += 1;
    }
    timerPlatform().resumeThread(node->thread);
    return 1;
}

uint32_t changeTimerEventDelay(uint32_t id, double delayUs) {
    const Moment now{timerPlatform().queryPerformanceCounter()};
    std::lock_guard<std::mutex> guard(listLock);
    TimerNode *node = find(id);
    if (!node)
        return 0;
    const double period = node->unitsPerUs * delayUs;
    if (!isValidPeriod(period))
        return 0;
    {
        std::lock_guard<std::mutex> timing(node->timing);
        node->period = period;
            node->fired = 0;
        node->base = now.on(*node);
        node->changes += 1;
        node->rebases += 1;
    }
    // A sleeping worker looks at the clock at once; its own callback needs no waking.
    if (workerOfThisThread() != node)
        timerPlatform().setEvent(node->wakeEvent);
    return 1;
}

uint32_t killTimerEvent(uint32_t id) {
    TimerNode *node = unlink(id);
    if (!node)
        return 0;
    node->running = 0;
    if (workerOfThisThread() == node) {
        // Killed from its own callback: waiting for the thread to end would
        // never end. The worker frees the event when the callback returns.
        node->freesItself = 1;
        return 1;
    }
    timerPlatform().setEvent(node->wakeEvent);   // a sleeping worker ends at once...
    timerPlatform().resumeThread(node->thread);  // ...and one never started at its first look
    timerPlatform().waitForThreadEnd(node->thread);
    freeTimerNode(node);
    return 1;
}

void freeTimerNode(TimerNode *node) {
    timerPlatform().closeHandle(node->wakeEvent);
    timerPlatform().closeHandle(node->thread);
    release(node);
}

} // namespace tempra
