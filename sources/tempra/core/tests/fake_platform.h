// A platform for the engine's native tests: records what the engine sends
// and posts, and lets the test set the clocks, see the timers and memory
// blocks and make allocations fail.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine.h"
#include "midi_header.h"
#include "platform.h"

namespace tempra::test {

struct SentMessage {
    void *outHandle;
    uint32_t message;
    bool operator==(const SentMessage &) const = default;
};

struct PostedMessage {
    void *window;
    uint32_t message, code, value;
    bool operator==(const PostedMessage &) const = default;
};

struct LongMessage {
    void *outHandle;
    void *header;
    std::vector<uint8_t> bytes; // the header's data as it was when sent
};

struct TimerRequest {
    uint32_t id, delayMs, resolutionMs;
    uintptr_t user;
};

class FakePlatform : public Platform {
public:
    std::vector<SentMessage> sent;
    std::vector<PostedMessage> posted;
    std::vector<LongMessage> longSent;
    std::vector<TimerRequest> timers;
    std::vector<uint32_t> killedTimers;
    std::vector<uint32_t> speaker;     // divisors of the tones; 0 = silenced
    // Every call that reaches outside, in order, as "<tick> <what>" with the
    // current record's tick: "12 out 1 403C90" (handle 1, a short message in
    // hex), "12 long 1 F07E7F0901F7", "12 post 2 3212" (code, value).
    std::vector<std::string> trace;
    uint32_t nowMs = 0;
    uint64_t counterFrequency = 10000000;
    bool counterPresent = true;
    bool failAllocations = false;
    bool longMessagesStayQueued = false; // sent headers keep MHDR_INQUEUE
    std::map<uint32_t, void *> blocks;   // live memory blocks by handle
    // Runs after each short message, as another thread might at that moment.
    std::function<void()> duringSend;

    ~FakePlatform() override {
        for (const auto &block : blocks)
            std::free(block.second);
    }

    void midiOutShortMsg(void *outHandle, uint32_t message) override {
        sent.push_back({outHandle, message});
        note("out %u %X", handleNumber(outHandle), message);
        if (duringSend)
            duringSend();
    }
    void postMessage(void *window, uint32_t message, uint32_t code, uint32_t value) override {
        posted.push_back({window, message, code, value});
        note("post %u %u", code, value);
    }
    uint32_t timeGetTime() override { return nowMs; }
    bool queryPerformanceFrequency(uint64_t &frequency) override {
        frequency = counterPresent ? counterFrequency : 0;
        return counterPresent;
    }
    void midiOutLongMsg(void *outHandle, void *header) override {
        auto &midiHeader = *static_cast<MidiHeader *>(header);
        longSent.push_back({outHandle, header,
                            std::vector<uint8_t>(midiHeader.data, midiHeader.data + midiHeader.bufferLength)});
        if (longMessagesStayQueued)
            midiHeader.flags |= MIDI_HEADER_IN_QUEUE;
        std::string hex;
        for (uint8_t byte : longSent.back().bytes) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", byte);
            hex += digits;
        }
        note("long %u %s", handleNumber(outHandle), hex.c_str());
    }
    uint32_t timeSetEvent(uint32_t delayMs, uint32_t resolutionMs, uintptr_t user) override {
        const uint32_t id = static_cast<uint32_t>(timers.size() + 1);
        timers.push_back({id, delayMs, resolutionMs, user});
        note("timer %u", id);
        return id;
    }
    void timeKillEvent(uint32_t id) override {
        killedTimers.push_back(id);
        note("kill %u", id);
    }
    void speakerTone(uint32_t divisor) override {
        speaker.push_back(divisor);
        note("tone %u", divisor);
    }
    void speakerSilence() override {
        speaker.push_back(0);
        note("silence");
    }
    void *globalAlloc(uint32_t bytes, uint32_t &handle) override {
        if (failAllocations)
            return nullptr;
        void *address = std::calloc(1, bytes);
        handle = nextBlock++;
        blocks[handle] = address;
        return address;
    }
    void globalFree(uint32_t handle) override {
        auto found = blocks.find(handle);
        if (found == blocks.end()) {
            ADD_FAILURE() << "freeing block " << handle << ", which is not allocated";
            return;
        }
        std::free(found->second);
        blocks.erase(found);
    }

    void clear() {
        sent.clear();
        posted.clear();
        longSent.clear();
        timers.clear();
        killedTimers.clear();
        speaker.clear();
        trace.clear();
    }

private:
    static unsigned handleNumber(void *handle) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle)); }

    template <typename... Args> void note(const char *format, Args... args) {
        char text[2200];
        const PlayerRecord *record = globals.currentPlayer.load();
        int used = record ? std::snprintf(text, sizeof text, "%d ", record->tick) : std::snprintf(text, sizeof text, "- ");
        std::snprintf(text + used, sizeof text - used, format, args...);
        trace.push_back(text);
    }

    uint32_t nextBlock = 0x100;
};

// Installs a fresh fake platform and fresh engine globals for each test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        installPlatform(&fake);
        resetGlobals();
    }
    ~EngineTest() override {
        // Echo blocks left behind belong to this test's fake.
        globals.echoList = nullptr;
    }
    static void resetGlobals() {
        globals.currentPlayer = nullptr;
        globals.playBusy = 0;
        globals.recordBusy = 0;
        globals.punchPending = 0;
        globals.heldKeys = 0;
        for (std::atomic<uint16_t> &key : globals.thruKeys)
            key = 0;
        globals.slotHighWater = 0;
        globals.firstFreeSlot = 0;
        globals.lastTarget = 1;
        globals.queueWriter = 0;
        globals.echoList = nullptr;
        globals.counterFrequency = 0;
        globals.counterAvailable = 0;
        globals.minDelayUs = 0;
    }
    FakePlatform fake;
};

} // namespace tempra::test
