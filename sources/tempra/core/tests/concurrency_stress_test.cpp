// PlayProc, RecProc and QueueMidiMessage on one record from three threads
// at once, as the host's timer, the MIDI input service and the host's own
// thread run them. Run under AddressSanitizer, the record and the record
// buffer are allocations of their exact size, so any write outside them
// fails the test; afterwards the buffer must hold only whole events of the
// stream format and every message sent must have been a well-formed one.
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include "midi_header.h"
#include "rec_proc.h"
#include "recorder_fixture.h"
#include "send_queue.h"

namespace tempra::test {
namespace {

// A platform for threads: checks each message as it is sent and keeps
// counts only, so the test's memory stays small however long it runs.
class CheckingPlatform : public Platform {
public:
    std::atomic<uint32_t> shortMessages{0}, malformed{0}, posts{0};

    void midiOutShortMsg(void *outHandle, uint32_t message) override {
        shortMessages += 1;
        const bool knownOutput = outHandle == OUT0 || outHandle == OUT1 || outHandle == SYNC;
        const bool wellFormed = (message & 0x80) && !(message & 0xFF008000u); // status, two data bytes, top byte 0
        if (!knownOutput || !wellFormed)
            malformed += 1;
    }
    void postMessage(void *, uint32_t, uint32_t, uint32_t) override { posts += 1; }
    uint32_t timeGetTime() override { return 0; }
    bool queryPerformanceFrequency(uint64_t &frequency) override {
        frequency = 0;
        return false;
    }
    void midiOutLongMsg(void *, void *) override { malformed += 1; } // the song has no system-exclusive data
    uint32_t timeSetEvent(uint32_t, uint32_t, uintptr_t) override { return 0; }
    void timeKillEvent(uint32_t) override {}
    void speakerTone(uint32_t) override {}
    void speakerSilence() override {}
    void *globalAlloc(uint32_t, uint32_t &) override { return nullptr; } // echo repeats are off
    void globalFree(uint32_t) override {}
};

class ConcurrencyStressTest : public PlayerTest {
protected:
    static constexpr uint16_t CAPACITY = 61; // not a multiple of any event's size
    static constexpr int INPUT_MESSAGES = 2000000;
    static constexpr int HOST_MESSAGES = 2000000;

    ConcurrencyStressTest() { installPlatform(&checking); }

    // A looping song that keeps playing: a note every 6 ticks on track 0,
    // loop ticks 24-119 with a punch-in at each pass.
    void prepareSong() {
        for (uint32_t tick = 0; tick < 192; tick += 6)
            song.note(tick, shortMessage(0x90, static_cast<uint8_t>(36 + tick % 48), 90), 5);
        song.end(192);
        attach(0, song, 0x10);
        loop(song, 23, 119);
        r.recordingOn = 1;
        r.thruOn = 1;
        r.armed[1] = 1;
        r.tracks[1].outputByte = 0x02;
        r.tracks[1].transpose = 7;
        r.inputChannelMask = 0xFFFF;
        r.inputTypeMask = CHANNEL_TYPES;
        r.stepLength = 12;
        r.notifyWindow = WINDOW;
        r.notifyMask = ~0u;
        r.recBuffer = buffer.get();
        r.recCapacity = CAPACITY;
    }

    // The MIDI input: notes held and released on several channels,
    // controllers, and system-exclusive data of several lengths.
    void feedInput() {
        uint8_t sysex[40] = {0xF0};
        for (int i = 0; i < INPUT_MESSAGES; ++i) {
            const uint32_t note = 40 + i % 37;
            const uint32_t channel = i % 3;
            switch (i % 5) {
            case 0:
            case 1:
                recProc(INPUT, INPUT_DATA, &r, 0x640090 | channel | (note << 8), LIVE_STAMP);
                break;
            case 2: // releases the note pressed two messages before
                recProc(INPUT, INPUT_DATA, &r, 0x80 | ((i - 2) % 3) | ((40 + (i - 2) % 37) << 8), LIVE_STAMP);
                break;
            case 3:
                recProc(INPUT, INPUT_DATA, &r, 0xB0 | channel | (7u << 8) | (uint32_t(i % 128) << 16), LIVE_STAMP);
                break;
            default: {
                MidiHeader header{};
                header.data = sysex;
                header.bufferLength = 1 + i % sizeof sysex;
                header.user = i % 3;
                recProc(INPUT, INPUT_LONG_DATA, &r, reinterpret_cast<uintptr_t>(&header), LIVE_STAMP);
            }
            }
        }
    }

    void run() {
        std::atomic<int> producersLeft{2};
        std::thread player([&] {
            while (producersLeft.load() > 0)
                playProc(&r);
        });
        std::thread input([&] {
            feedInput();
            producersLeft -= 1;
        });
        std::thread host([&] {
            for (int i = 0; i < HOST_MESSAGES; ++i)
                queueMidiMessage(static_cast<uint8_t>(i % 3), 0x0AB0 | (uint32_t(i % 128) << 16), &r);
            producersLeft -= 1;
        });
        input.join();
        host.join();
        player.join();
    }

    // The buffer holds whole events of the kinds recorded, up to recIndex,
    // and every open note points at one of its note events.
    void expectWholeEvents() const {
        ASSERT_LE(r.recIndex, CAPACITY);
        std::vector<uint32_t> noteEvents;
        uint32_t index = 0;
        while (index < r.recIndex) {
            const uint32_t *event = buffer.get() + index;
            const uint32_t kind = eventKind(event);
            ASSERT_TRUE(kind == TEMPRA_EVENT_NOTE || kind == TEMPRA_EVENT_CONTROLLER || kind == TEMPRA_EVENT_SYSEX)
                << "kind " << kind << " at word " << index;
            if (kind == TEMPRA_EVENT_NOTE)
                noteEvents.push_back(index);
            index += eventUnits(event);
        }
        EXPECT_EQ(index, r.recIndex);
        for (uint32_t entry : r.openNotes) {
            if (entry != 0) {
                EXPECT_NE(std::find(noteEvents.begin(), noteEvents.end(), entry - 1), noteEvents.end()) << entry;
            }
        }
    }

    CheckingPlatform checking;
    std::unique_ptr<uint32_t[]> buffer = std::make_unique<uint32_t[]>(CAPACITY);
    Track song;
};

TEST_F(ConcurrencyStressTest, PlayRecordAndQueueOnOneRecordAtOnce) {
    struct Case {
        const char *what;
        uint8_t recordMode;
        uint32_t thruViaQueue;
    };
    const Case cases[] = {
        {"realtime recording, thru at once", 0, 0},
        {"cycle recording with quantization, thru through the queue", TEMPRA_RECORD_CYCLE | TEMPRA_RECORD_QUANTIZE, 1},
        {"step recording, thru through the queue", TEMPRA_RECORD_STEP, 1},
    };
    prepareSong();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        r.recordMode = c.recordMode;
        r.thruViaQueue = c.thruViaQueue;
        r.recIndex = 0;
        r.tick = -1;
        r.songMs = 0;
        r.tracks[0].currentEvent = r.tracks[0].firstEvent;
        run();
        EXPECT_GT(r.recIndex, 0) << "something was recorded";
        expectWholeEvents();
        EXPECT_LT(r.queueRead, TEMPRA_QUEUE_LENGTH);
        EXPECT_LT(r.queueWrite, TEMPRA_QUEUE_LENGTH);
        EXPECT_EQ(globals.recordBusy, 0);
        EXPECT_EQ(globals.playBusy, 0);
        EXPECT_GT(checking.shortMessages, 0u);
        EXPECT_EQ(checking.malformed, 0u);
    }
}

} // namespace
} // namespace tempra::test
