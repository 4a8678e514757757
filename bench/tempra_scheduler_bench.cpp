// The cost of tempra's playback scheduler (PlayProc and the tick work) for
// a dense song of 65 tracks and for 65 idle tracks.
//   tempra_scheduler_bench time         wall-clock time per tick and per note
//   tempra_scheduler_bench idle|dense   one run of the workload between callgrind's
//                                       start and stop requests (see tempra_scheduler.sh)
#include <valgrind/callgrind.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>
#include "engine.h"
#include "play_proc.h"
#include "platform.h"
#include "tempra_stream.hpp"

namespace {

constexpr uint32_t TICKS = 4000;
constexpr uint32_t NOTE_SPACING = 4; // track t plays on every tick where (tick + t) % 4 == 0
constexpr uint32_t NOTE_LENGTH = 2;  // so about 33 notes sound at a time, within the 64 note-off slots

// Counts what the engine sends; sends nowhere.
class CountingPlatform final : public tempra::Platform {
public:
    uint64_t shortMessages = 0;
    void midiOutShortMsg(void *, uint32_t) override { ++shortMessages; }
    void postMessage(void *, uint32_t, uint32_t, uint32_t) override {}
    uint32_t timeGetTime() override { return 0; }
    bool queryPerformanceFrequency(uint64_t &frequency) override {
        frequency = 10000000;
        return true;
    }
    void midiOutLongMsg(void *, void *) override {}
    uint32_t timeSetEvent(uint32_t, uint32_t, uintptr_t) override { return 1; }
    void timeKillEvent(uint32_t) override {}
    void speakerTone(uint32_t) override {}
    void speakerSilence() override {}
    void *globalAlloc(uint32_t bytes, uint32_t &handle) override {
        void *block = std::calloc(1, bytes);
        handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
        return block;
    }
    void globalFree(uint32_t handle) override { std::free(reinterpret_cast<void *>(uintptr_t(handle))); }
};

struct Song {
    std::deque<tempra_stream::Track> tracks;
    uint32_t notes = 0;
};

Song makeSong(bool dense) {
    Song song;
    for (uint32_t track = 0; track < TEMPRA_TRACKS; ++track) {
        tempra_stream::Track &stream = song.tracks.emplace_back();
        for (uint32_t tick = 0; dense && tick < TICKS; ++tick) {
            if ((tick + track) % NOTE_SPACING == 0) {
                stream.note(tick, tempra_stream::shortMessage(0x90, uint8_t(36 + track % 48), 100), NOTE_LENGTH);
                ++song.notes;
            }
        }
        stream.end(tempra_stream::maxTick);
    }
    return song;
}

// A record at 48 ticks per beat where every PlayProc call plays one tick.
void prepare(PlayerRecord &record, Song &song) {
    std::memset(&record, 0, sizeof record);
    tempra_stream::prepareToPlay(record, 48, 5, 120);
    record.tempoDivisor = 600;
    for (unsigned track = 0; track < TEMPRA_TRACKS; ++track)
        tempra_stream::attach(record, track, song.tracks[track], uint8_t(track % 16));
}

void play(PlayerRecord &record) {
    for (uint32_t call = 0; call < TICKS; ++call)
        tempra::playProc(&record);
}

int measureInstructions(bool dense) {
    static CountingPlatform platform;
    tempra::installPlatform(&platform);
    Song song = makeSong(dense);
    auto record = std::make_unique<PlayerRecord>();
    prepare(*record, song);
    CALLGRIND_START_INSTRUMENTATION;
    play(*record);
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("ticks %u tracks %u notes %u messages %llu\n", TICKS, TEMPRA_TRACKS, song.notes,
                static_cast<unsigned long long>(platform.shortMessages));
    return 0;
}

// Median wall-clock time of playing the workload, in ns per tick.
double medianNsPerTick(Song &song) {
    using Clock = std::chrono::steady_clock;
    constexpr int RUNS = 25;
    auto record = std::make_unique<PlayerRecord>();
    std::vector<double> nsPerTick;
    for (int run = 0; run < RUNS; ++run) {
        prepare(*record, song);
        const auto start = Clock::now();
        play(*record);
        nsPerTick.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / TICKS);
    }
    std::sort(nsPerTick.begin(), nsPerTick.end());
    return nsPerTick[RUNS / 2];
}

int measureTime() {
    static CountingPlatform platform;
    tempra::installPlatform(&platform);
    Song idle = makeSong(false), dense = makeSong(true);
    const double idleNs = medianNsPerTick(idle), denseNs = medianNsPerTick(dense);
    std::printf("idle  65 tracks: %6.0f ns per tick, %.1f ns per idle track and tick (median of 25 runs)\n", idleNs,
                idleNs / TEMPRA_TRACKS);
    std::printf("dense 65 tracks: %6.0f ns per tick, %.1f ns per note; at 200 ticks per second (the most PlayProc "
                "plays) %.3f %% of one core\n",
                denseNs, (denseNs - idleNs) * TICKS / dense.notes, denseNs * 200 / 1e9 * 100);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "time";
    if (std::strcmp(mode, "time") == 0)
        return measureTime();
    if (std::strcmp(mode, "idle") == 0 || std::strcmp(mode, "dense") == 0)
        return measureInstructions(std::strcmp(mode, "dense") == 0);
    std::fprintf(stderr, "usage: tempra_scheduler_bench [time|idle|dense]\n");
    return 2;
}
