// Plays songs from tempra.dll as a host does: the record and its streams
// in the test's memory, the exports found with GetProcAddress, the MIDI
// stand-in as the outputs, notifications posted to a real window.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "standin.h"
#include "tempra.h"
#include "tempra_stream.hpp"

namespace {

using tempra_stream::shortMessage;
using tempra_stream::Track;

constexpr UINT NOTIFY = WM_APP + 7;
const uint8_t GM_ON[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

std::string format(const char *pattern, unsigned a, unsigned b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryA("tempra.dll");
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(standin.loaded()) << "the MIDI stand-in is not the loaded winmm.dll";
        standin.reset();
        window = CreateWindowExA(0, "STATIC", "host", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        for (UINT port = 0; port < 2; ++port) {
            ASSERT_EQ(midiOutOpen(&outputs[port], port, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
            MIDIHDR &header = *reinterpret_cast<MIDIHDR *>(r.sysexHeader[port]);
            header.lpData = reinterpret_cast<LPSTR>(r.sysexBuffer);
            header.dwBufferLength = sizeof r.sysexBuffer;
            ASSERT_EQ(midiOutPrepareHeader(outputs[port], &header, sizeof header), MMSYSERR_NOERROR);
        }
        // 48 ticks per beat, tempo 120 with divisor 600: one tick per 5 ms of song time.
        tempra_stream::prepareToPlay(r, 48, 5, 120);
        r.tempoDivisor = 600;
        r.songEnd = 96;
        r.stopAtEnd = 1;
        r.followedTrack = 0;
        r.outHandle[0] = outputs[0];
        r.outHandle[1] = outputs[1];
        r.notifyWindow = window;
        r.notifyMessage = NOTIFY;
        r.notifyMask = (1u << TEMPRA_NOTIFY_POSITION) | (1u << TEMPRA_NOTIFY_FOLLOWED_NOTE) |
                       (1u << TEMPRA_NOTIFY_SONG_END);

        // A melody on port 0 channel 0, drums with a program and a
        // system-exclusive message on port 1 channel 9.
        melody.note(0, shortMessage(0x90, 60, 100), 24)
            .note(24, shortMessage(0x90, 64, 100), 24)
            .note(48, shortMessage(0x90, 67, 100), 48)
            .end(96);
        drums.program(0, 0, 5).sysex(12, GM_ON, sizeof GM_ON, 1).note(48, shortMessage(0x90, 36, 100), 12).end(96);
        tempra_stream::attach(r, 0, melody, 0x00);
        tempra_stream::attach(r, 1, drums, 0x19);
    }
    void TearDown() override {
        for (HMIDIOUT output : outputs)
            midiOutClose(output);
        DestroyWindow(window);
        FreeLibrary(module);
    }
    template <typename F> F get(const char *name) const {
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }
    DWORD_PTR user() { return reinterpret_cast<DWORD_PTR>(&r); }

    // What was sent since `first`, as "out<port> <message>" or "long<port> <bytes>".
    std::vector<std::string> sentSince(size_t first) const {
        std::vector<std::string> lines;
        const std::vector<StandinEntry> log = standin.log();
        for (size_t i = first; i < log.size(); ++i) {
            if (log[i].kind == STANDIN_SHORT) {
                lines.push_back(format("out%u %X", log[i].output, log[i].message));
            } else {
                std::string line = format("long%u", log[i].output, 0) + " ";
                for (uint8_t byte : standin.data(static_cast<uint32_t>(i)))
                    line += format("%02X", byte, 0);
                lines.push_back(line);
            }
        }
        return lines;
    }
    // Notifications waiting in the queue, as "post <code> <value>".
    std::vector<std::string> drainNotifications() const {
        std::vector<std::string> lines;
        MSG msg;
        while (PeekMessageA(&msg, window, NOTIFY, NOTIFY, PM_REMOVE))
            lines.push_back(format("post %u %u", static_cast<unsigned>(msg.wParam), static_cast<unsigned>(msg.lParam)));
        return lines;
    }

    HMODULE module = nullptr;
    StandinControl standin;
    HWND window = nullptr;
    HMIDIOUT outputs[2] = {};
    PlayerRecord r{};
    Track melody, drums;
};

TEST_F(Playback, NotesNoteOffsAndNotificationsComeAtTheirTicks) {
    auto playProc = get<decltype(&PlayProc)>("PlayProc");
    std::vector<std::string> played;
    for (int call = 0; call < 200 && r.tick < 96; ++call) {
        // One tick per call: everything that comes out belongs to the tick played.
        const size_t logged = standin.log().size();
        playProc(1, 0, user(), 0, 0);
        for (const std::string &line : sentSince(logged))
            played.push_back(std::to_string(r.tick) + " " + line);
        for (const std::string &line : drainNotifications())
            played.push_back(std::to_string(r.tick) + " " + line);
    }
    const std::vector<std::string> expected = {
        "0 out0 643C90", "0 out1 5C9", "0 post 0 0", "0 post 2 188",             // 188 = 0x80 | 60
        "12 long1 F07E7F0901F7",                                                  //
        "24 out0 3C90", "24 out0 644090", "24 post 2 60", "24 post 2 6336",      // (24 << 8) | 0x80 | 64
        "48 out0 4090", "48 out0 644390", "48 out1 642499", "48 post 0 48", "48 post 2 64", "48 post 2 12483",
        "60 out1 2499",                                                           //
        "96 post 14 0",                                                           // the call ends at the song end
    };
    EXPECT_EQ(played, expected);
    // Stopping flushes nothing: the last note's note-off waits in its slot for the host.
    EXPECT_EQ(r.noteOffSlots[0].owner, 1);
    EXPECT_EQ(r.noteOffSlots[0].message, 0x4390u);
}

TEST_F(Playback, PlayProcOnAPeriodicTimerWithTheMetronome) {
    r.metronomeOn = 1;
    r.metronomeMidi = 1;
    r.clickMessage = shortMessage(0x9F, 37, 80);
    r.accentMessage = shortMessage(0x9F, 36, 120);
    r.notifyMask = 1u << TEMPRA_NOTIFY_SONG_END;
    auto playProc = get<decltype(&PlayProc)>("PlayProc");
    const UINT timer = timeSetEvent(5, 1, reinterpret_cast<LPTIMECALLBACK>(playProc), user(), TIME_PERIODIC);
    ASSERT_NE(timer, 0u);
    bool ended = false;
    const DWORD deadline = GetTickCount() + 20000;
    while (!ended && GetTickCount() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        ended = !drainNotifications().empty();
    }
    timeKillEvent(timer);
    ASSERT_TRUE(ended) << "no song end within 20 s";
    Sleep(300); // the last clicks' one-shot timers run out before the library is unloaded

    // The clicks' note-offs come from one-shot timers 100 ms after each click.
    std::vector<std::string> song, clicks;
    for (int wait = 0; wait < 100 && clicks.size() < 9; ++wait) {
        Sleep(50);
        song.clear();
        clicks.clear();
        for (const std::string &line : sentSince(0))
            (line.ends_with("9F") ? clicks : song).push_back(line);
    }
    EXPECT_EQ(song, (std::vector<std::string>{"out0 643C90", "out1 5C9", "long1 F07E7F0901F7", "out0 3C90",
                                              "out0 644090", "out0 4090", "out0 644390", "out1 642499",
                                              "out1 2499"}));
    // An accent at tick 0 and clicks at 48 and 96, each ended by both click
    // notes. (A slow host may see one more beat before it stops the timer.)
    ASSERT_GE(clicks.size(), 9u);
    clicks.resize(9);
    EXPECT_EQ(clicks, (std::vector<std::string>{"out0 78249F", "out0 249F", "out0 259F", "out0 50259F",
                                                "out0 249F", "out0 259F", "out0 50259F", "out0 249F",
                                                "out0 259F"}));
    for (const StandinEntry &entry : standin.log())
        EXPECT_NE(entry.threadId, GetCurrentThreadId()) << "sent from the timers' threads";
}

TEST_F(Playback, QueuedMessagesAndDelayedNoteOffs) {
    auto queue = get<decltype(&QueueMidiMessage)>("QueueMidiMessage");
    auto playProc = get<decltype(&PlayProc)>("PlayProc");
    queue(1, shortMessage(0xB3, 7, 90), &r);
    queue(0, shortMessage(0xE0, 0, 64), &r);
    playProc(1, 0, user(), 0, 0);
    EXPECT_EQ(sentSince(0), (std::vector<std::string>{"out1 5A07B3", "out0 4000E0", "out0 643C90", "out1 5C9"}));
    drainNotifications();

    // The host ends one note from a one-shot timer of its own.
    NoteOffSlot slot{0, 0, 1, 0x4591, outputs[1]};
    DelayedNoteOff request{&r, &slot, 1};
    r.notifyMask = 1u << TEMPRA_NOTIFY_DELAYED_NOTE_OFF;
    const size_t logged = standin.log().size();
    ASSERT_NE(timeSetEvent(20, 1, reinterpret_cast<LPTIMECALLBACK>(get<decltype(&DelayedNoteOffProc)>(
                                      "DelayedNoteOffProc")),
                           reinterpret_cast<DWORD_PTR>(&request), TIME_ONESHOT),
              0u);
    for (int wait = 0; wait < 200 && request.active; ++wait)
        Sleep(10);
    EXPECT_EQ(request.active, 0u);
    EXPECT_EQ(slot.owner, 0);
    EXPECT_EQ(sentSince(logged), (std::vector<std::string>{"out1 4591"}));
    EXPECT_EQ(drainNotifications(), (std::vector<std::string>{"post 11 0"}));
}

TEST_F(Playback, MepFreeEndsTheSoundingEchoes) {
    r.echo[0] = {12, 3, 64, 0, 0}; // repeats 12 ticks apart at half velocity
    auto playProc = get<decltype(&PlayProc)>("PlayProc");
    while (r.tick < 13)
        playProc(1, 0, user(), 0, 0);
    const size_t logged = standin.log().size();
    get<decltype(&mepFree)>("mepFree")();
    // The first repeat of the first note (12-36) sounds; the others had not started.
    EXPECT_EQ(sentSince(logged), (std::vector<std::string>{"out0 3C90"}));
    get<decltype(&mepFree)>("mepFree")();
    EXPECT_EQ(sentSince(logged).size(), 1u) << "the echo list is empty";
}

} // namespace
