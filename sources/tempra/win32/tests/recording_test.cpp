// Records as a host does: RecProc from tempra.dll is the callback of the
// MIDI stand-in's input, fed from a thread of its own while PlayProc plays
// on a periodic multimedia timer. The record buffer must hold the input at
// the song positions it came in, and the stand-in's outputs the thru and
// sync messages.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>
#include "standin.h"
#include "tempra.h"
#include "tempra_stream.hpp"

namespace {

constexpr uint16_t CAPACITY = 64;
constexpr DWORD DEADLINE_MS = 20000; // far beyond the half second the feed takes

// One input message and the song position at which it is fed.
struct Feed {
    int32_t tick;
    uint32_t message; // 0 = the system-exclusive data below
};
const uint8_t GM_ON[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryA("tempra.dll");
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(standin.loaded()) << "the MIDI stand-in is not the loaded winmm.dll";
        standin.reset();
        for (UINT port = 0; port < 2; ++port)
            ASSERT_EQ(midiOutOpen(&outputs[port], port, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        // One tick per 5 ms of song time; recording from tick 0 on.
        tempra_stream::prepareToPlay(r, 48, 5, 120);
        r.tempoDivisor = 600;
        r.outHandle[0] = outputs[0];
        r.outHandle[1] = outputs[1];
        r.loopStart = 0xFFFFFFFF;
        r.recordingOn = 1;
        r.recBuffer = buffer.data();
        r.recCapacity = CAPACITY;
        r.inputChannelMask = 0xFFFF;
        r.inputTypeMask = 0x7F00; // channel messages
        // Thru to track 2: port 1, channel 3, an octave up.
        r.thruOn = 1;
        r.armed[2] = 1;
        r.tracks[2].outputByte = 0x13;
        r.tracks[2].transpose = 12;
        // The input is also the sync input; song positions go on to port 0
        // (and PlayProc sends no sync messages of its own without a chain).
        r.syncOut = outputs[0];
        r.syncFlags = TEMPRA_SYNC_SONG_POSITION;
        const auto recProc = reinterpret_cast<DWORD_PTR>(get<decltype(&RecProc)>("RecProc"));
        ASSERT_NE(recProc, 0u);
        ASSERT_EQ(midiInOpen(&input, 0, recProc, reinterpret_cast<DWORD_PTR>(&r), CALLBACK_FUNCTION),
                  MMSYSERR_NOERROR);
        r.syncIn = input;
        ASSERT_EQ(midiInStart(input), MMSYSERR_NOERROR);
    }
    void TearDown() override {
        midiInClose(input);
        for (HMIDIOUT output : outputs)
            midiOutClose(output);
        FreeLibrary(module);
    }

    template <typename F> F get(const char *name) const {
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }
    int32_t tick() const { return reinterpret_cast<const volatile PlayerRecord &>(r).tick; }
    bool waitForTick(int32_t target) const {
        const DWORD deadline = GetTickCount() + DEADLINE_MS;
        while (tick() < target) {
            if (GetTickCount() > deadline)
                return false;
            Sleep(1);
        }
        return true;
    }

    // Feeds the messages on a thread of its own, as the input service
    // does, while PlayProc plays; keeps the ticks just before and after
    // each message went in.
    void feedWhilePlaying(const std::vector<Feed> &feed) {
        auto playProc = get<LPTIMECALLBACK>("PlayProc");
        auto recProc = get<decltype(&RecProc)>("RecProc");
        const UINT timer = timeSetEvent(5, 1, playProc, reinterpret_cast<DWORD_PTR>(&r), TIME_PERIODIC);
        ASSERT_NE(timer, 0u);
        bool inTime = true;
        std::thread feeder([&] {
            feederThread = GetCurrentThreadId();
            for (size_t i = 0; i < feed.size() && inTime; ++i) {
                inTime = waitForTick(feed[i].tick);
                before.push_back(tick());
                if (feed[i].message) {
                    standin.inject(feed[i].message, static_cast<uint32_t>(1000 + i));
                } else {
                    // A buffer the input service returns: done, with what it received.
                    MIDIHDR header{};
                    header.lpData = reinterpret_cast<LPSTR>(sysexIn);
                    header.dwBufferLength = sizeof sysexIn;
                    header.dwBytesRecorded = sizeof GM_ON;
                    header.dwFlags = MHDR_PREPARED | MHDR_DONE;
                    std::memcpy(sysexIn, GM_ON, sizeof GM_ON);
                    recProc(input, MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(&r),
                            reinterpret_cast<DWORD_PTR>(&header), static_cast<DWORD_PTR>(1000 + i));
                }
                after.push_back(tick());
            }
            // Queued thru goes out at the next tick.
            inTime = inTime && waitForTick(feed.back().tick + 2);
        });
        feeder.join();
        timeKillEvent(timer);
        Sleep(50); // a timer callback under way ends
        ASSERT_TRUE(inTime) << "PlayProc did not reach the ticks of the feed";
    }

    // Each recorded time lies between the ticks around its message.
    void expectTimeOf(size_t word, size_t fed) const {
        const int32_t time = static_cast<int32_t>(buffer[word] & 0xFFFFFF);
        EXPECT_GE(time, before[fed]) << "event at word " << word;
        EXPECT_LE(time, after[fed]) << "event at word " << word;
    }
    void expectDuration(size_t word, size_t fedOn, size_t fedOff) const {
        const int32_t duration = static_cast<int32_t>(buffer[word + 2]);
        EXPECT_GE(duration, std::max(before[fedOff] - after[fedOn], 1)) << "note at word " << word;
        EXPECT_LE(duration, std::max(after[fedOff] - before[fedOn], 1)) << "note at word " << word;
    }

    HMODULE module = nullptr;
    StandinControl standin;
    HMIDIOUT outputs[2] = {};
    HMIDIIN input = nullptr;
    PlayerRecord r{};
    std::vector<uint32_t> buffer = std::vector<uint32_t>(CAPACITY);
    uint8_t sysexIn[256] = {};
    std::vector<int32_t> before, after;
    DWORD feederThread = 0;
};

TEST_F(Recording, InputFromAnotherThreadIsRecordedAndEchoedWhilePlayProcPlays) {
    struct Case {
        const char *what;
        uint32_t thruViaQueue;
    };
    for (const Case &c : {Case{"thru at once, on the input's thread", 0},
                          Case{"thru through the send queue, on PlayProc's thread", 1}}) {
        SCOPED_TRACE(c.what);
        standin.reset();
        before.clear();
        after.clear();
        r.tick = -1;
        r.songMs = 0;
        r.recIndex = 0;
        r.thruViaQueue = c.thruViaQueue;
        feedWhilePlaying({{10, 0x643C90},   // 0: note-on C4
                          {20, 0x504090},   // 1: note-on E4
                          {30, 0x7F07B0},   // 2: volume
                          {35, 0x0010F2},   // 3: a song position from the sync input
                          {40, 0x403C80},   // 4: note-off C4
                          {50, 0x4090},     // 5: note-on of velocity 0 ends E4
                          {55, 0}});        // 6: system-exclusive data

        // Words 0-2 C4, 3-5 E4, 6-7 the volume, 8-11 the data.
        ASSERT_EQ(r.recIndex, 12);
        EXPECT_EQ(buffer[0] >> 24, unsigned{TEMPRA_EVENT_NOTE});
        EXPECT_EQ(buffer[1], 0x643C90u);
        expectTimeOf(0, 0);
        expectDuration(0, 0, 4);
        EXPECT_EQ(buffer[4], 0x504090u);
        expectTimeOf(3, 1);
        expectDuration(3, 1, 5);
        EXPECT_EQ(buffer[6] >> 24, unsigned{TEMPRA_EVENT_CONTROLLER});
        EXPECT_EQ(buffer[7], 0x7F07B0u);
        expectTimeOf(6, 2);
        EXPECT_EQ(buffer[8] >> 24, unsigned{TEMPRA_EVENT_SYSEX});
        EXPECT_EQ(buffer[9], sizeof GM_ON);
        EXPECT_EQ(std::memcmp(&buffer[10], GM_ON, sizeof GM_ON), 0);
        expectTimeOf(8, 6);
        for (uint32_t entry : r.openNotes)
            EXPECT_EQ(entry, 0u);

        // Thru: port 1, channel 3, an octave up, note-offs included; the
        // song position went on to port 0 from the input's thread.
        std::vector<uint32_t> thru;
        for (const StandinEntry &entry : standin.log()) {
            if (entry.output == 0) {
                EXPECT_EQ(entry.message, 0x0010F2u);
                EXPECT_EQ(entry.threadId, feederThread);
                continue;
            }
            thru.push_back(entry.message);
            if (c.thruViaQueue)
                EXPECT_NE(entry.threadId, feederThread) << std::hex << entry.message;
            else
                EXPECT_EQ(entry.threadId, feederThread) << std::hex << entry.message;
        }
        EXPECT_EQ(thru, (std::vector<uint32_t>{0x644893, 0x504C93, 0x7F07B3, 0x404883, 0x4C93}));
    }
}

} // namespace
