// A periodic multimedia timer at a resolution of 1 ms, as hosts drive
// PlayProc; stopped when it goes out of scope.
#pragma once
#include <windows.h>
#include <mmsystem.h>
#include <cstdint>
#include <stdexcept>

class MultimediaTimer {
public:
    MultimediaTimer() = default;
    MultimediaTimer(const MultimediaTimer &) = delete;
    MultimediaTimer &operator=(const MultimediaTimer &) = delete;
    ~MultimediaTimer() { stop(); }
    // Returns the counter (QueryPerformanceCounter) as the timer starts.
    int64_t start(UINT periodMs, LPTIMECALLBACK callback, DWORD_PTR user) {
        timeBeginPeriod(1);
        LARGE_INTEGER started;
        QueryPerformanceCounter(&started);
        timer_ = timeSetEvent(periodMs, 1, callback, user, TIME_PERIODIC);
        if (!timer_) {
            timeEndPeriod(1);
            throw std::runtime_error("cannot start a periodic multimedia timer");
        }
        return started.QuadPart;
    }
    void stop() {
        if (!timer_)
            return;
        timeKillEvent(timer_);
        timeEndPeriod(1);
        timer_ = 0;
    }

private:
    UINT timer_ = 0;
};
