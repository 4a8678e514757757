// Laying a Standard MIDI File out as tempra event streams: one engine track
// per file track and channel, ticks scaled to the coarse play procedure's
// 48 ticks per quarter note, note-on/note-off pairs turned into note events
// with durations. The layout also lists what the engine is to send and
// when, at the song's ideal times, so that a host can measure playback.
#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "smf.h"
#include "tempra.h"
#include "tempra_stream.hpp"

namespace songlib {

// One MIDI message sent (or to be sent) on a port at a time in
// milliseconds from the song's start.
struct SentMessage {
    uint32_t port = 0;
    uint32_t message = 0;      // short message; 0 for system exclusive
    std::vector<uint8_t> data; // system-exclusive bytes as sent (from F0)
    double timeMs = 0;
    uint32_t tick = 0; // engine tick at which the engine sends it
};

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Layout {
    // PlayProc plays at most one tick per 5 ms step: 48 ticks per quarter
    // note keep songs up to 250 beats per minute in time.
    static constexpr uint16_t resolution = 48;
    std::deque<tempra_stream::Track> tracks; // element addresses stay put
    std::vector<uint8_t> outputBytes;        // per track: port 0, the file's channel
    uint32_t firstUsPerQuarter = 500000;
    uint16_t firstTimeSignature = 0x0204;    // 4/4: numerator | denominator code << 8
    uint32_t lastTick = 0;                   // of the last event or note end
    std::vector<SentMessage> expected;       // in time order
    // Tempo changes as (engine tick, microseconds per quarter note), in tick order.
    std::vector<std::pair<uint32_t, uint32_t>> tempoChanges;
    std::vector<std::string> warnings;       // what could not be laid out
};

// Throws LayoutError when the song needs more than 65 engine tracks or
// runs past the 24-bit tick range.
Layout layOut(const smf::File &file);

// The song's ideal time of an engine tick, in milliseconds from tick 0.
double msOfTick(const Layout &layout, uint32_t tick);

// Fills the fields a host sets before PlayProc plays from the start:
// clock, tempo, beats, levels, reports, the song end with stopAtEnd, and
// every track. Notifications, outputs and system-exclusive headers stay
// the host's.
void prepareRecord(PlayerRecord &record, Layout &layout, uint32_t msPerCall, uint32_t songEnd);

} // namespace songlib
