// The multimedia clock and real timer events, one thread per event.
#include <map>
#include <memory>
#include "state.h"

using namespace standin;

namespace {

struct Timer {
    UINT id = 0;
    UINT delayMs = 0;
    LPTIMECALLBACK callback = nullptr;
    DWORD_PTR user = 0;
    UINT flags = 0;
    HANDLE killEvent = nullptr;
    HANDLE thread = nullptr;
    DWORD threadId = 0;
};

std::mutex timersLock;
std::map<UINT, std::shared_ptr<Timer>> timers;
// Ids start at 1 because timeSetEvent returns 0 for failure.
UINT nextTimerId = 1;

void fire(const Timer &timer) {
    // The event-callback bits of the flags choose between setting and pulsing the event handle
    // passed as callback; every other value calls the function.
    switch (timer.flags & 0x30) {
    case TIME_CALLBACK_EVENT_SET:
        SetEvent(reinterpret_cast<HANDLE>(timer.callback));
        break;
    case TIME_CALLBACK_EVENT_PULSE:
        PulseEvent(reinterpret_cast<HANDLE>(timer.callback));
        break;
    default:
        timer.callback(timer.id, 0, timer.user, 0, 0);
        break;
    }
}

// Waits until `dueUs` on the counter or until the timer is killed.
bool waitUntil(const Timer &timer, double dueUs) {
    for (;;) {
        const double left = dueUs - counterMicroseconds();
        if (left <= 0)
            return true;
        // With more than 2 ms left, the wait sleeps on the kill event for one ms less than the
        // whole ms remaining; closer than that, it polls with zero timeouts. With 5,500 µs left it
        // waits 4 ms, then spins through the last ~1.5 ms.
        const DWORD ms = left > 2000 ? static_cast<DWORD>(left / 1000) - 1 : 0;
        if (WaitForSingleObject(timer.killEvent, ms) == WAIT_OBJECT_0)
            return false;
    }
}

DWORD WINAPI timerThread(void *parameter) {
    // The thread takes its own copy of the shared pointer and frees the heap copy, so the Timer
    // stays alive after timeKillEvent erases it from the map.
    std::shared_ptr<Timer> timer = *static_cast<std::shared_ptr<Timer> *>(parameter);
    delete static_cast<std::shared_ptr<Timer> *>(parameter);
    double dueUs = counterMicroseconds();
    do {
        // Each due time is added to the previous due time rather than to the fire time, so a 10 ms
        // periodic timer is due at 10, 20 and 30 ms, and a late callback does not push later ones
        // back.
        dueUs += timer->delayMs * 1000.0;
        if (!waitUntil(*timer, dueUs))
            break;
        fire(*timer);
    } while ((timer->flags & TIME_PERIODIC) && WaitForSingleObject(timer->killEvent, 0) != WAIT_OBJECT_0);
    return 0;
}

} // namespace

extern "C" {

DWORD WINAPI timeGetTime(void) { return currentMs(); }

// Any nonzero period is accepted and nothing changes; the counter-based waits do not depend on it.
MMRESULT WINAPI timeBeginPeriod(UINT period) { return period ? TIMERR_NOERROR : TIMERR_NOCANDO; }
MMRESULT WINAPI timeEndPeriod(UINT period) { return period ? TIMERR_NOERROR : TIMERR_NOCANDO; }

MMRESULT WINAPI timeGetDevCaps(LPTIMECAPS caps, UINT size) {
    if (!caps || size < sizeof(TIMECAPS))
        return TIMERR_NOCANDO;
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 65535;
    return TIMERR_NOERROR;
}

MMRESULT WINAPI timeSetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    if (delay == 0 || !callback)
        return 0;
    auto timer = std::make_shared<Timer>();
    timer->delayMs = delay;
    timer->callback = callback;
    timer->user = user;
    timer->flags = flags;
    timer->killEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        std::lock_guard<std::mutex> guard(timersLock);
        timer->id = nextTimerId++;
        timers[timer->id] = timer;
    }
    // The thread is created suspended so the time-critical priority is in place before it first
    // waits.
    timer->thread = CreateThread(nullptr, 0, timerThread, new std::shared_ptr<Timer>(timer), CREATE_SUSPENDED,
                                 &timer->threadId);
    SetThreadPriority(timer->thread, THREAD_PRIORITY_TIME_CRITICAL);
    ResumeThread(timer->thread);
    return timer->id;
}

// Stops the event; from another thread it also waits until a running
// callback has returned.
MMRESULT WINAPI timeKillEvent(UINT id) {
    std::shared_ptr<Timer> timer;
    {
        std::lock_guard<std::mutex> guard(timersLock);
        auto found = timers.find(id);
        if (found == timers.end())
            return MMSYSERR_INVALPARAM;
        timer = found->second;
        // Erasing under the lock makes a second kill of the same id return MMSYSERR_INVALPARAM.
        timers.erase(found);
    }
    SetEvent(timer->killEvent);
    // On the timer's own thread, such as inside its callback, waiting for that thread would never
    // end, so only other threads wait.
    if (timer->threadId != GetCurrentThreadId())
        WaitForSingleObject(timer->thread, INFINITE);
    CloseHandle(timer->thread);
    CloseHandle(timer->killEvent);
    return TIMERR_NOERROR;
}

} // extern "C"
