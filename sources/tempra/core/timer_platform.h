// The threads, events and clocks of the engine's timer events. The Win32
// binding implements them with the real calls; native tests plug in a fake
// whose clocks and waits the test drives.
#pragma once
#include <cstdint>

namespace tempra {

class TimerPlatform {
public:
    virtual ~TimerPlatform() = default;

    // The high-resolution counter (QueryPerformanceCounter); its counts per
    // second are the engine's counterFrequency.
    virtual uint64_t queryPerformanceCounter() = 0;
    // Samples played so far on a wave output (waveOutGetPosition in samples).
    virtual uint32_t waveOutSamples(void *waveOut) = 0;

    // The worker thread of a timer event, created suspended at time-critical
    // priority; once resumed it runs runTimerWorker(node). 0 = failure.
    virtual uintptr_t createWorkerThread(void *node) = 0;
    virtual void resumeThread(uintptr_t thread) = 0;
    // Returns once the thread has ended.
    virtual void waitForThreadEnd(uintptr_t thread) = 0;

    // An auto-reset event, initially clear; 0 = failure.
    virtual uintptr_t createEvent() = 0;
    virtual void setEvent(uintptr_t event) = 0;
    // Waits about `ms` milliseconds, or less when the event is set; true
    // when the event was set (which clears it). A set event must end the
    // next wait at once at the latest.
    virtual bool waitForEvent(uintptr_t event, uint32_t ms) = 0;

    // Closes a thread or an event.
    virtual void closeHandle(uintptr_t handle) = 0;
};

// Installed once at library attach (or by a test).
extern TimerPlatform *installedTimerPlatform;
inline TimerPlatform &timerPlatform() { return *installedTimerPlatform; }
inline void installTimerPlatform(TimerPlatform *platform) { installedTimerPlatform = platform; }

} // namespace tempra
