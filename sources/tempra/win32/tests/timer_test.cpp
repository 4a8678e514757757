// tempra.dll's engine timer events and its per-tick and external play
// procedures as a host uses them, on real threads and real clocks: the
// performance counter, and the stand-in's wave output, whose position the
// test holds still and moves on by exact sample counts, so that every
// call is decided by the test and no check depends on how fast the
// machine is.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "standin.h"
#include "tempra.h"
#include "tempra_stream.hpp"

namespace {

using tempra_stream::shortMessage;
using tempra_stream::Track;

constexpr DWORD SAMPLE_RATE = 44100;
constexpr DWORD DEADLINE_MS = 10000; // for what must happen soon; only a broken timer waits this long

// Waits until `done` holds; false after DEADLINE_MS.
bool waitUntil(const std::function<bool()> &done) {
    for (DWORD waited = 0; waited < DEADLINE_MS; waited += 1) {
        if (done())
            return true;
        Sleep(1);
    }
    return done();
}

int64_t counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// What a callback saw at each call.
struct Calls {
    static constexpr LONG CAPACITY = 4096;
    int64_t at[CAPACITY] = {};
    DWORD thread[CAPACITY] = {};
    int priority[CAPACITY] = {};
    volatile LONG count = 0;
    std::function<void(UINT id)> during; // runs inside each call
};

void CALLBACK recordCall(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    Calls &calls = *reinterpret_cast<Calls *>(user);
    const LONG index = calls.count;
    if (index < Calls::CAPACITY) {
        calls.at[index] = counterNow();
        calls.thread[index] = GetCurrentThreadId();
        calls.priority[index] = GetThreadPriority(GetCurrentThread());
    }
    if (calls.during)
        calls.during(id);
    InterlockedIncrement(&calls.count);
}

class TimerEvents : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryA("tempra.dll");
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(standin.loaded()) << "the MIDI stand-in is not the loaded winmm.dll";
        standin.reset();
        prepare = get<decltype(&ztimerPrepareEvent)>("ztimerPrepareEvent");
        start = get<decltype(&ztimerStartEvent)>("ztimerStartEvent");
        kill = get<decltype(&ztimerKillEvent)>("ztimerKillEvent");
        change = get<decltype(&ztimerChangeEventDelay)>("ztimerChangeEventDelay");
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, SAMPLE_RATE, SAMPLE_RATE * 4, 4, 16, 0};
        ASSERT_EQ(waveOutOpen(&wave, 0, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    }
    void TearDown() override {
        waveOutClose(wave);
        FreeLibrary(module);
    }
    template <typename F> F get(const char *name) const {
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }
    // Holds the wave output's position at `samples`.
    void holdWaveAt(uint32_t samples) {
        wavePosition = samples;
        standin.setWavePosition(samples);
    }
    static uint32_t samplesOf(double us) { return static_cast<uint32_t>(std::ceil(us * SAMPLE_RATE / 1e6)); }
    UINT prepareOnWave(double delayUs, LPTIMECALLBACK callback, DWORD_PTR user) {
        return prepare(delayUs, callback, user, TEMPRA_TIMER_AUDIO_CLOCK, wave, SAMPLE_RATE);
    }

    HMODULE module = nullptr;
    StandinControl standin;
    HWAVEOUT wave = nullptr;
    uint32_t wavePosition = 0;
    decltype(&ztimerPrepareEvent) prepare = nullptr;
    decltype(&ztimerStartEvent) start = nullptr;
    decltype(&ztimerKillEvent) kill = nullptr;
    decltype(&ztimerChangeEventDelay) change = nullptr;
};

TEST_F(TimerEvents, APeriodicEventCallsOnItsOwnTimeCriticalThreadNeverEarlyAndNotAfterKill) {
    Calls calls;
    const double delayUs = 2000;
    const UINT id = prepare(delayUs, recordCall, reinterpret_cast<DWORD_PTR>(&calls), TEMPRA_TIMER_PERIODIC, nullptr, 0);
    ASSERT_NE(id, 0u);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const double countsPerUs = frequency.QuadPart / 1e6;
    const int64_t before = counterNow();
    ASSERT_EQ(start(id), 1u);
    ASSERT_TRUE(waitUntil([&] { return calls.count >= 20; }));
    ASSERT_EQ(kill(id), 1u);
    const LONG made = calls.count;
    Sleep(20);
    EXPECT_EQ(calls.count, made) << "no call after kill returned";
    for (LONG k = 0; k < made; ++k) {
        EXPECT_NE(calls.thread[k], GetCurrentThreadId());
        EXPECT_EQ(calls.thread[k], calls.thread[0]) << "one worker thread";
        EXPECT_EQ(calls.priority[k], THREAD_PRIORITY_TIME_CRITICAL);
        // The base time is taken inside the start call, after `before`.
        EXPECT_GE(calls.at[k] - before, static_cast<int64_t>((k + 1) * delayUs * countsPerUs)) << "call " << k << " early";
    }
    EXPECT_EQ(start(id), 0u);
    EXPECT_EQ(change(id, 1000), 0u);
    EXPECT_EQ(kill(id), 0u);
}

TEST_F(TimerEvents, OnAWaveOutputTheCallsFollowItsPositionAndCatchUp) {
    holdWaveAt(1000);
    Calls calls;
    const double delayUs = 1041.6666666666667; // 45.94 samples
    const UINT id = prepareOnWave(delayUs, recordCall, reinterpret_cast<DWORD_PTR>(&calls));
    ASSERT_NE(id, 0u);
    ASSERT_EQ(start(id), 1u);
    Sleep(30);
    EXPECT_EQ(calls.count, 0) << "the output stands still";
    // 3.5 periods at once: three calls in a row, then none.
    holdWaveAt(1000 + samplesOf(3.5 * delayUs));
    ASSERT_TRUE(waitUntil([&] { return calls.count >= 3; }));
    Sleep(30);
    EXPECT_EQ(calls.count, 3);
    holdWaveAt(1000 + samplesOf(4 * delayUs));
    ASSERT_TRUE(waitUntil([&] { return calls.count >= 4; }));
    EXPECT_EQ(kill(id), 1u);
    EXPECT_EQ(calls.count, 4);
}

TEST_F(TimerEvents, ADelayChangeFromAnotherThreadGivesExactlyOneCallOneNewPeriodLater) {
    holdWaveAt(0);
    Calls calls;
    const UINT id = prepareOnWave(5000, recordCall, reinterpret_cast<DWORD_PTR>(&calls));
    ASSERT_EQ(start(id), 1u);
    holdWaveAt(samplesOf(5000));
    ASSERT_TRUE(waitUntil([&] { return calls.count == 1; }));
    // The worker sleeps towards its next call; the host re-times it.
    holdWaveAt(samplesOf(6000));
    ASSERT_EQ(change(id, 2000), 1u);
    holdWaveAt(samplesOf(6000) + samplesOf(2000));
    ASSERT_TRUE(waitUntil([&] { return calls.count >= 2; }));
    Sleep(30);
    EXPECT_EQ(calls.count, 2) << "one call at the first new period, not two";
    holdWaveAt(samplesOf(6000) + samplesOf(4000));
    ASSERT_TRUE(waitUntil([&] { return calls.count >= 3; }));
    EXPECT_EQ(kill(id), 1u);
}

TEST_F(TimerEvents, KillReturnsForAnEventNeverStartedAndFromItsOwnCallback) {
    Calls never;
    UINT id = prepare(1000, recordCall, reinterpret_cast<DWORD_PTR>(&never), TEMPRA_TIMER_PERIODIC, nullptr, 0);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(kill(id), 1u);
    EXPECT_EQ(start(id), 0u);
    EXPECT_EQ(never.count, 0);

    for (DWORD flags : {TEMPRA_TIMER_PERIODIC, TEMPRA_TIMER_ONESHOT}) {
        Calls calls;
        volatile UINT killed = 2;
        calls.during = [&](UINT self) { killed = kill(self); };
        id = prepare(1000, recordCall, reinterpret_cast<DWORD_PTR>(&calls), flags, nullptr, 0);
        ASSERT_EQ(start(id), 1u);
        ASSERT_TRUE(waitUntil([&] { return calls.count == 1; }));
        Sleep(20);
        EXPECT_EQ(killed, 1u) << flags;
        EXPECT_EQ(calls.count, 1) << flags;
        EXPECT_EQ(kill(id), 0u) << flags;
    }
}

// The play procedures on the DLL with the stand-in's MIDI outputs.
class SyncPlay : public TimerEvents {
protected:
    // One tick at `beatsPerMinute` and the record's 96 ticks per quarter note.
    static double delayFor(double beatsPerMinute) { return 60e6 / (beatsPerMinute * 96); }

    void SetUp() override {
        TimerEvents::SetUp();
        ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        ASSERT_EQ(midiOutOpen(&sync, 1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        tempra_stream::prepareToPlay(*r, 96, 5, 120);
        r->outHandle[0] = r->outHandle[1] = out;
        r->syncOut = sync;
    }
    void TearDown() override {
        midiOutClose(out);
        midiOutClose(sync);
        TimerEvents::TearDown();
    }
    // What went out, as "out <message>" or "sync <message>".
    std::vector<std::string> sent() const {
        std::vector<std::string> lines;
        for (const StandinEntry &entry : standin.log()) {
            char line[32];
            std::snprintf(line, sizeof line, "%s %X", entry.output == 1 ? "sync" : "out", entry.message);
            lines.push_back(line);
        }
        return lines;
    }
    DWORD_PTR user() const { return reinterpret_cast<DWORD_PTR>(r.get()); }

    // AccuratePlayProc on an event of one tick at tempo 120 on the held
    // wave output, started at position 0.
    UINT startTicks() {
        holdWaveAt(0);
        const UINT id = prepareOnWave(tick120, get<LPTIMECALLBACK>("AccuratePlayProc"), user());
        EXPECT_EQ(start(id), 1u);
        return id;
    }
    // Moves the output on one tick of tempo 120 at a time until `lastTick`
    // has been played.
    void playTicksAt120(int lastTick) {
        for (int tick = 0; tick <= lastTick; ++tick) {
            holdWaveAt(samplesOf((tick + 1) * tick120));
            ASSERT_TRUE(waitUntil([&] { return r->tick == tick; })) << "tick " << tick;
        }
    }
    // After a call that re-timed the event, the next call (playing
    // `nextTick`) comes one tick of tempo 60 later, not one of tempo 120.
    void expectNextCallOneTickOf60Later(int nextTick) {
        const int32_t tick = r->tick;
        const uint32_t changedAt = wavePosition;
        holdWaveAt(changedAt + samplesOf(tick120) + 1);
        Sleep(30);
        EXPECT_EQ(r->tick, tick);
        holdWaveAt(changedAt + samplesOf(tick60));
        EXPECT_TRUE(waitUntil([&] { return r->tick == nextTick; }));
    }

    const double tick120 = delayFor(120), tick60 = delayFor(60);
    HMIDIOUT out = nullptr, sync = nullptr;
    std::unique_ptr<PlayerRecord> r = std::make_unique<PlayerRecord>();
};

TEST_F(SyncPlay, AccuratePlayProcPlaysOneTickPerPeriodOfItsEventAndFollowsATempoEvent) {
    // Resolution 96: a clock every fourth tick. At tick 5 the tempo halves.
    r->syncFlags = TEMPRA_SYNC_CLOCK;
    Track track;
    track.note(1, shortMessage(0x90, 60, 100), 2)
        .tempo(5, 1000000)
        .controller(5, 0, 7, 100)
        .note(6, shortMessage(0x90, 62, 100), 1)
        .end(100);
    tempra_stream::attach(*r, 0, track, 0x00);
    const UINT id = startTicks();
    playTicksAt120(4);
    // Tick 5 sends its controller after the tempo event and re-times the
    // event at its end.
    holdWaveAt(samplesOf(6 * tick120));
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 5 && r->resyncRequest == 0; }));
    expectNextCallOneTickOf60Later(6);
    EXPECT_EQ(kill(id), 1u);
    EXPECT_EQ(sent(), (std::vector<std::string>{"sync F8", "out 643C90", "out 3C90", "sync F8", "out 6407B0",
                                                "out 643E90"}));
}

TEST_F(SyncPlay, AccuratePlayProcFollowsTheLoopTempoAfterAWrap) {
    Track track;
    track.note(1, shortMessage(0x90, 60, 100), 1).end(100);
    tempra_stream::attach(*r, 0, track, 0x00);
    r->loopOn = 1;
    r->loopStart = 0;
    r->loopEnd = 2; // ticks 1-2 loop
    r->loopTempo = 60;
    r->loopTimeSig = 0x0204;
    const UINT id = startTicks();
    playTicksAt120(2);
    // The fourth call wraps to tick 1, plays its note again and re-times.
    holdWaveAt(samplesOf(4 * tick120));
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 3 && r->resyncRequest == 0; }));
    EXPECT_EQ(r->tick, 1);
    EXPECT_EQ(r->tempo, 60);
    expectNextCallOneTickOf60Later(2);
    EXPECT_EQ(kill(id), 1u);
}

TEST_F(SyncPlay, ExtPlayProcTwiceAtTheSameTickSendsTheEventsOnce) {
    r->syncFlags = TEMPRA_SYNC_CLOCK;
    Track track;
    track.note(96, shortMessage(0x90, 60, 100), 2).end(200);
    tempra_stream::attach(*r, 0, track, 0x00);
    r->tick = 96;
    auto external = get<decltype(&ExtPlayProc)>("ExtPlayProc");
    external(r.get());
    external(r.get());
    EXPECT_EQ(r->tick, 96);
    EXPECT_EQ(sent(), (std::vector<std::string>{"sync F8", "out 643C90", "sync F8"}));
}

TEST_F(SyncPlay, QuarterFramesAt25FramesPerSecondEveryTenMilliseconds) {
    r->syncFlags = TEMPRA_SYNC_MTC;
    r->syncMode = 1;
    r->mtcFps = 25;
    r->mtcRateCode = 1;
    r->mtcStartMs = 2000;
    r->mtcOffsetMs = 3723000 + 440; // 1:02:03 frame 11
    r->mtcRestart = 1;
    // Through ExtPlayProc under external sync, and through AccurateMtcProc.
    auto external = get<decltype(&ExtPlayProc)>("ExtPlayProc");
    auto mtc = get<decltype(&AccurateMtcProc)>("AccurateMtcProc");
    const std::function<void()> senders[] = {[&] { external(r.get()); }, [&] { mtc(1, 0, user(), 0, 0); }};
    for (const auto &send : senders) {
        standin.reset();
        r->mtcRestart = 1;
        std::vector<uint32_t> times;
        for (uint32_t ms = 2000; ms < 2080; ++ms) {
            standin.freezeTime(ms);
            send();
        }
        for (const StandinEntry &entry : standin.log())
            times.push_back(entry.timeMs - 2000);
        EXPECT_EQ(times, (std::vector<uint32_t>{0, 10, 20, 30, 40, 50, 60, 70}));
        EXPECT_EQ(sent(), (std::vector<std::string>{"sync BF1", "sync 10F1", "sync 23F1", "sync 30F1", "sync 42F1",
                                                    "sync 50F1", "sync 61F1", "sync 72F1"}));
    }
}

} // namespace
