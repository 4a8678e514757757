// The threads, events and clocks of the engine's timer events on the real
// Win32 calls.
#include <windows.h>
#include <mmsystem.h>
#include "timer_platform.h"
#include "timer_service.h"

namespace tempra {
namespace {

DWORD WINAPI workerThread(void *node) {
    runTimerWorker(node);
    return 0;
}

HANDLE handleOf(uintptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

class Win32TimerPlatform final : public TimerPlatform {
public:
    uint64_t queryPerformanceCounter() override {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        return static_cast<uint64_t>(now.QuadPart);
    }
    uint32_t waveOutSamples(void *waveOut) override {
        MMTIME time{};
        time.wType = TIME_SAMPLES;
        ::waveOutGetPosition(static_cast<HWAVEOUT>(waveOut), &time, sizeof time);
        return time.u.sample;
    }
    uintptr_t createWorkerThread(void *node) override {
        DWORD id = 0;
        HANDLE thread = ::CreateThread(nullptr, 0, workerThread, node, CREATE_SUSPENDED, &id);
        if (thread)
            ::SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
        return reinterpret_cast<uintptr_t>(thread);
    }
    void resumeThread(uintptr_t thread) override { ::ResumeThread(handleOf(thread)); }
    void waitForThreadEnd(uintptr_t thread) override { ::WaitForSingleObject(handleOf(thread), INFINITE); }
    uintptr_t createEvent() override {
        return reinterpret_cast<uintptr_t>(::CreateEventA(nullptr, FALSE, FALSE, nullptr));
    }
    void setEvent(uintptr_t event) override { ::SetEvent(handleOf(event)); }
    bool waitForEvent(uintptr_t event, uint32_t ms) override {
        // A sleep, not a wait on the event: under Wine a wait goes through
        // the server and wakes later and less evenly. A set event is seen
        // before the sleep; one set during it, at the next call.
        if (::WaitForSingleObject(handleOf(event), 0) == WAIT_OBJECT_0)
            return true;
        ::Sleep(ms);
        return false;
    }
    void closeHandle(uintptr_t handle) override { ::CloseHandle(handleOf(handle)); }
};

Win32TimerPlatform win32TimerPlatform;

} // namespace

void installWin32TimerPlatform() { installTimerPlatform(&win32TimerPlatform); }

} // namespace tempra
