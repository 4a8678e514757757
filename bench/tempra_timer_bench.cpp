// How exactly tempra's engine timer events call back, side by side with
// the platform's multimedia timer (timeSetEvent) that a host would use
// otherwise. For each period the program runs an engine event and then a
// multimedia timer at the nearest whole millisecond, each for `periods`
// calls, and prints how late the calls came against their ideal times
// (the start plus whole periods) and how much processor time the engine's
// worker thread used.
//   tempra_timer_bench [periods at 1041.67 us] [periods at 5186.72 us]
// Run it under Wine from the build's bin folder (see tempra_timer.sh).
#include <windows.h>
#include <mmsystem.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "tempra.h"

namespace {

// Tempo word 120 at 480 ticks per quarter note, and 120.5 at 96.
constexpr WORD TEMPO_120 = 0x0078;
constexpr DWORD RESOLUTION_480 = 480;
constexpr WORD TEMPO_120_5 = 0x3278;
constexpr DWORD RESOLUTION_96 = 96;
constexpr DWORD DEFAULT_PERIODS_SHORT = 6000;
constexpr DWORD DEFAULT_PERIODS_LONG = 3000;

// The targets, at both periods.
constexpr double TARGET_MEDIAN_US = 1.0;
constexpr double TARGET_P90_US = 5.0;
constexpr double TARGET_P99_US = 100.0;
constexpr double TARGET_P90_RATIO = 100.0; // timeSetEvent's 90th percentile over the engine's
constexpr double TARGET_CPU_PERCENT = 30.0; // of one core, at the longer period

double counterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}
const double COUNTS_PER_US = counterFrequency() / 1e6;

int64_t counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// The calls of one timer: the counter at each, written by the callback.
struct Calls {
    std::vector<int64_t> at;
    volatile LONG count = 0;
    DWORD threadId = 0;
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);

    explicit Calls(DWORD periods) : at(periods) {}
    ~Calls() { CloseHandle(done); }
};

void CALLBACK recordCall(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    const int64_t now = counterNow();
    Calls &calls = *reinterpret_cast<Calls *>(user);
    const LONG index = calls.count;
    if (index == 0)
        calls.threadId = GetCurrentThreadId();
    if (index < static_cast<LONG>(calls.at.size())) {
        calls.at[index] = now;
        calls.count = index + 1;
        if (index + 1 == static_cast<LONG>(calls.at.size()))
            SetEvent(calls.done);
    }
}

struct Lateness {
    double median = 0, p90 = 0, p99 = 0, worst = 0;
};

// Call k (from 0) is due at start + (k + 1) periods.
Lateness latenessOf(const Calls &calls, int64_t start, double periodUs) {
    std::vector<double> late(calls.at.size());
    for (size_t k = 0; k < late.size(); ++k)
        late[k] = (calls.at[k] - start) / COUNTS_PER_US - (k + 1) * periodUs;
    std::sort(late.begin(), late.end());
    const auto at = [&](double fraction) { return late[static_cast<size_t>(fraction * (late.size() - 1))]; };
    return {at(0.5), at(0.9), at(0.99), late.back()};
}

double threadCpuUs(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!thread || !GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return 0;
    const auto us = [](const FILETIME &time) {
        return (static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 10.0;
    };
    return us(kernel) + us(user);
}

struct EngineTimer {
    decltype(&ztimerGetDelayFromTempoAndRes) delay;
    decltype(&ztimerPrepareEvent) prepare;
    decltype(&ztimerStartEvent) start;
    decltype(&ztimerKillEvent) kill;
};

struct EngineRun {
    Lateness lateness;
    double cpuPercent = 0;
    bool complete = false;
};

EngineRun runEngine(const EngineTimer &timer, double periodUs, DWORD periods) {
    Calls calls(periods);
    EngineRun run;
    const UINT id = timer.prepare(periodUs, recordCall, reinterpret_cast<DWORD_PTR>(&calls), TEMPRA_TIMER_PERIODIC,
                                  nullptr, 0);
    if (!id)
        return run;
    const int64_t start = counterNow();
    timer.start(id);
    // The worker's processor time from its first call on: by then the
    // main thread only waits.
    while (calls.count == 0)
        Sleep(1);
    HANDLE worker = OpenThread(THREAD_QUERY_INFORMATION, FALSE, calls.threadId);
    const double cpuBefore = threadCpuUs(worker);
    const int64_t firstCall = calls.at[0];
    run.complete = WaitForSingleObject(calls.done, static_cast<DWORD>(periods * periodUs / 1000) + 10000) ==
                   WAIT_OBJECT_0;
    const double cpuUs = threadCpuUs(worker) - cpuBefore;
    const double wallUs = (calls.at[periods - 1] - firstCall) / COUNTS_PER_US;
    timer.kill(id);
    if (worker)
        CloseHandle(worker);
    run.lateness = latenessOf(calls, start, periodUs);
    run.cpuPercent = wallUs > 0 ? 100.0 * cpuUs / wallUs : 0;
    return run;
}

// The multimedia timer schedules its calls on the system's millisecond
// clock, whose phase the host does not know: its calls are measured from
// its first call, which counts as on time (a measure in its favour).
Lateness runMultimediaTimer(UINT periodMs, DWORD periods, bool &complete) {
    Calls calls(periods);
    const UINT id = timeSetEvent(periodMs, 0, recordCall, reinterpret_cast<DWORD_PTR>(&calls), TIME_PERIODIC);
    complete = id && WaitForSingleObject(calls.done, periods * periodMs + 10000) == WAIT_OBJECT_0;
    if (id)
        timeKillEvent(id);
    const double periodUs = periodMs * 1000.0;
    return complete ? latenessOf(calls, calls.at[0] - static_cast<int64_t>(periodUs * COUNTS_PER_US), periodUs)
                    : Lateness{};
}

void printRow(const char *what, const Lateness &late) {
    std::printf("  %-34s %10.2f %10.2f %10.2f %10.2f\n", what, late.median, late.p90, late.p99, late.worst);
}

const char *verdict(bool met) { return met ? "met" : "MISSED"; }

// One period: the engine event, then timeSetEvent; false if a target was missed.
bool measure(const EngineTimer &timer, WORD tempo, DWORD resolution, DWORD periods, bool checkCpu) {
    const double periodUs = timer.delay(tempo, resolution);
    const UINT periodMs = static_cast<UINT>(std::lround(periodUs / 1000));
    std::printf("\nperiod %.2f us (tempo %u.%02u, %lu ticks per quarter note), %lu periods\n", periodUs,
                tempo & 0xFF, tempo >> 8, resolution, periods);
    std::printf("  lateness in us                        median        p90        p99      worst\n");
    const EngineRun engine = runEngine(timer, periodUs, periods);
    bool multimediaComplete = false;
    const Lateness multimedia = runMultimediaTimer(periodMs, periods, multimediaComplete);
    if (!engine.complete || !multimediaComplete) {
        std::printf("  a timer did not complete its periods\n");
        return false;
    }
    printRow("engine timer event", engine.lateness);
    char label[64];
    std::snprintf(label, sizeof label, "timeSetEvent(%u ms)", periodMs);
    printRow(label, multimedia);
    const double ratio = multimedia.p90 / std::max(engine.lateness.p90, 0.01);
    std::printf("  engine worker: %.1f %% of one core\n", engine.cpuPercent);

    const bool medianMet = engine.lateness.median <= TARGET_MEDIAN_US;
    const bool p90Met = engine.lateness.p90 <= TARGET_P90_US;
    const bool p99Met = engine.lateness.p99 <= TARGET_P99_US;
    const bool ratioMet = ratio >= TARGET_P90_RATIO;
    const bool cpuMet = !checkCpu || engine.cpuPercent <= TARGET_CPU_PERCENT;
    std::printf("  targets: median <= %.0f us %s, p90 <= %.0f us %s, p99 <= %.0f us %s, "
                "p90 %.0f times tighter than timeSetEvent (>= %.0f) %s",
                TARGET_MEDIAN_US, verdict(medianMet), TARGET_P90_US, verdict(p90Met), TARGET_P99_US, verdict(p99Met),
                ratio, TARGET_P90_RATIO, verdict(ratioMet));
    if (checkCpu)
        std::printf(", worker <= %.0f %% of a core %s", TARGET_CPU_PERCENT, verdict(cpuMet));
    std::printf("\n");
    return medianMet && p90Met && p99Met && ratioMet && cpuMet;
}

DWORD argumentOr(int argc, char **argv, int index, DWORD fallback) {
    return argc > index ? std::max<DWORD>(100, std::strtoul(argv[index], nullptr, 10)) : fallback;
}

} // namespace

int main(int argc, char **argv) {
    HMODULE library = LoadLibraryA("tempra.dll");
    if (!library) {
        std::fprintf(stderr, "cannot load tempra.dll\n");
        return 2;
    }
    const auto get = [&](const char *name) { return reinterpret_cast<void *>(GetProcAddress(library, name)); };
    const EngineTimer timer{
        reinterpret_cast<decltype(&ztimerGetDelayFromTempoAndRes)>(get("ztimerGetDelayFromTempoAndRes")),
        reinterpret_cast<decltype(&ztimerPrepareEvent)>(get("ztimerPrepareEvent")),
                            reinterpret_cast<decltype(&ztimerStartEvent)>(get("ztimerStartEvent")),
                            reinterpret_cast<decltype(&ztimerKillEvent)>(get("ztimerKillEvent"))};
    std::printf("tempra engine timer events against timeSetEvent after timeBeginPeriod(1); counter %.0f Hz\n",
                COUNTS_PER_US * 1e6);
    timeBeginPeriod(1);
    const bool shortMet = measure(timer, TEMPO_120, RESOLUTION_480, argumentOr(argc, argv, 1, DEFAULT_PERIODS_SHORT), false);
    const bool longMet = measure(timer, TEMPO_120_5, RESOLUTION_96, argumentOr(argc, argv, 2, DEFAULT_PERIODS_LONG), true);
    timeEndPeriod(1);
    FreeLibrary(library);
    std::printf("\n%s\n", shortMet && longMet ? "all targets met" : "some targets missed");
    return shortMet && longMet ? 0 : 1;
}
