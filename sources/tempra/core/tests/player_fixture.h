// A record ready to play, for the scheduler's tests. Defaults: 48 ticks per
// beat in 4/4, tempo 120 with a tempo divisor of 600, so that the target
// tick is songMs / 5; with msPerCall 5 every PlayProc call makes one 5-ms
// step and plays exactly one tick. Ports 0 and 1 and the sync output have
// the handles 1, 2 and 3 (as the fake's trace shows them); every level is
// at unity, no track is in a group, nothing is followed and no
// notification is posted until a test sets notifyMask.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine.h"
#include "fake_platform.h"
#include "play_proc.h"
#include "tempra_stream.hpp"

namespace tempra::test {

using tempra_stream::shortMessage;
using tempra_stream::Track;

inline void *const OUT0 = reinterpret_cast<void *>(1);
inline void *const OUT1 = reinterpret_cast<void *>(2);
inline void *const SYNC = reinterpret_cast<void *>(3);
inline void *const WINDOW = reinterpret_cast<void *>(0x1234);
constexpr uint32_t NOTIFY_MESSAGE = 0x8000;

class PlayerTest : public EngineTest {
protected:
    PlayerTest() {
        tempra_stream::prepareToPlay(r, 48, 5, 120);
        r.tempoDivisor = 600; // one tick per 5-ms step
        r.notifyWindow = WINDOW;
        r.notifyMessage = NOTIFY_MESSAGE;
        r.outHandle[0] = OUT0;
        r.outHandle[1] = OUT1;
        r.clickMessage = shortMessage(0x99, 37, 80);
        r.accentMessage = shortMessage(0x99, 36, 120);
        enter(&r);
    }

    // Plays a track: first, loop and current event at its first event.
    void attach(unsigned index, Track &track, uint8_t outputByte = 0x00) {
        tempra_stream::attach(r, index, track, outputByte);
    }
    // Loops the ticks start + 1 to end at tempo 120; track 0 starts again
    // at its first event from start + 1.
    void loop(Track &track, uint32_t start, uint32_t end) {
        r.tracks[0].loopEvent = track.firstFrom(start + 1);
        r.loopStart = start;
        r.loopEnd = end;
        r.loopOn = 1;
        r.loopTempo = 120;
    }
    void notifyAll() { r.notifyMask = ~0u; }
    void call(int times = 1) {
        for (int i = 0; i < times; ++i)
            playProc(&r);
    }
    // Calls PlayProc until `tick` has been played.
    void playThrough(int32_t tick) {
        for (int calls = 0; r.tick < tick; ++calls) {
            if (calls > 100000) {
                ADD_FAILURE() << "tick " << tick << " is never reached; tick is " << r.tick;
                return;
            }
            playProc(&r);
        }
    }
    // The trace lines of one kind ("out", "post", "long", ...), in order.
    std::vector<std::string> traced(const std::string &what) const {
        std::vector<std::string> lines;
        for (const std::string &line : fake.trace) {
            if (line.find(" " + what + " ") != std::string::npos || line.ends_with(" " + what))
                lines.push_back(line);
        }
        return lines;
    }
    // The values posted with one notification code.
    std::vector<uint32_t> postedValues(uint32_t code) const {
        std::vector<uint32_t> values;
        for (const PostedMessage &message : fake.posted) {
            if (message.code == code)
                values.push_back(message.value);
        }
        return values;
    }
    static uint32_t address(const void *event) {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event));
    }

    std::unique_ptr<PlayerRecord> owned = std::make_unique<PlayerRecord>();
    PlayerRecord &r = *owned;
};

} // namespace tempra::test
