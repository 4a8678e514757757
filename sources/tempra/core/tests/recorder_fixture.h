// A record ready to record, for the tests of RecProc: a 64-word record
// buffer with guard words behind it, every channel and every channel-message
// type accepted, no loop floor (loopStart = -1, so times are the ticks
// themselves), recording at tick 0. Input messages arrive from the input
// with handle 4; the sync input, when a test sets it, has handle 5.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "events.h"
#include "player_fixture.h"
#include "rec_proc.h"

namespace tempra::test {

inline void *const INPUT = reinterpret_cast<void *>(4);
inline void *const SYNC_INPUT = reinterpret_cast<void *>(5);
constexpr uint32_t LIVE_STAMP = 1234; // any time stamp but all bits set
constexpr uint16_t CHANNEL_TYPES = 0x7F00; // status high nibbles 8-14
constexpr uint32_t GUARD = 0xA5A5A5A5;

class RecorderTest : public PlayerTest {
protected:
    static constexpr uint16_t CAPACITY = 64;
    static constexpr size_t GUARD_WORDS = 8;

    RecorderTest() : buffer(CAPACITY + GUARD_WORDS, GUARD) {
        r.recBuffer = buffer.data();
        r.recCapacity = CAPACITY;
        r.inputChannelMask = 0xFFFF;
        r.inputTypeMask = CHANNEL_TYPES;
        r.loopStart = 0xFFFFFFFF;
        r.loopEnd = tempra_stream::maxTick;
        r.tick = 0;
    }

    // A message from the input, as the input service delivers it.
    void live(uint32_t message, void *input = INPUT) { recProc(input, INPUT_DATA, &r, message, LIVE_STAMP); }
    // A message the host injects (time stamp all bits set).
    void inject(uint32_t message) { recProc(INPUT, INPUT_DATA, &r, message, TEMPRA_INJECTED); }
    void liveAt(int32_t tick, uint32_t message) {
        r.tick = tick;
        live(message);
    }

    // The recorded events, one line each: "<tick> <kind> <dword 4 in hex>"
    // and for notes " <dword 8>", for system exclusive " <data in hex>".
    std::vector<std::string> recorded() const {
        std::vector<std::string> lines;
        for (uint32_t index = 0; index < r.recIndex;) {
            const uint32_t *event = buffer.data() + index;
            char text[64];
            std::snprintf(text, sizeof text, "%u %u %X", eventTick(event), eventKind(event), event[1]);
            std::string line = text;
            if (eventKind(event) == TEMPRA_EVENT_NOTE)
                line += " " + std::to_string(event[2]);
            if (eventKind(event) == TEMPRA_EVENT_SYSEX) {
                line += " ";
                const auto *bytes = reinterpret_cast<const uint8_t *>(event + 2);
                for (uint32_t i = 0; i < (event[1] & 0xFFFF); ++i) {
                    std::snprintf(text, sizeof text, "%02X", bytes[i]);
                    line += text;
                }
            }
            lines.push_back(line);
            const uint32_t units = eventUnits(event);
            if (units == 0) {
                ADD_FAILURE() << "kind " << eventKind(event) << " at word " << index << " is not in the stream format";
                break;
            }
            index += units;
        }
        return lines;
    }
    // The words behind recCapacity are as they were.
    bool guardIntact() const {
        for (size_t i = CAPACITY; i < buffer.size(); ++i) {
            if (buffer[i] != GUARD)
                return false;
        }
        return true;
    }
    std::vector<uint32_t> sentMessages() const {
        std::vector<uint32_t> messages;
        for (const SentMessage &message : fake.sent)
            messages.push_back(message.message);
        return messages;
    }

    std::vector<uint32_t> buffer;
};

} // namespace tempra::test
