/*
 * Converts the words of a tempra record buffer into a one-track format 0 smf::File. takeToSmf
 * walks the buffer one event at a time, using unitsOf to size each event and to stop at the first
 * one that does not lie whole within the count. It dispatches on the kind in the first word's top
 * byte, builds smf::Event values through channelEvent and tempoEvent, and counts each kind in the
 * Take. A note event yields a note-on and a later note-off, so the list comes out of order; a
 * stable sort with playsBefore puts it back in time order before it becomes the file's only track.
 */
#include "take.h"
#include <algorithm>
#include "tempra.h"
#include "tempra_stream.hpp"

namespace songlib {
namespace {

constexpr uint8_t NOTE_OFF = 0x80;
// Every generated note-off gets this release velocity, since a note event here supplies only its
// message and a duration.
constexpr uint8_t RELEASE_VELOCITY = 64;

// Bytes 4-7 of an event: the dword at 4, lowest byte first.
uint8_t byteAt(const uint32_t *event, unsigned index) { return uint8_t(event[index / 4] >> (8 * (index % 4))); }

// The status is the lowest byte, the first data byte the next one, and a second data byte is taken
// only when the status takes two; both are masked to 7 bits, e.g. 0x05C1 gives C1 {05}.
smf::Event channelEvent(uint32_t tick, uint32_t message) {
    const uint8_t status = uint8_t(message);
    smf::Event event{tick, status, 0, {uint8_t((message >> 8) & 0x7F)}};
    if (smf::channelDataBytes(status) == 2)
        event.data.push_back(uint8_t((message >> 16) & 0x7F));
    return event;
}

// Size in words of the event at `event` when it lies whole within `left`
// words, else 0.
size_t unitsOf(const uint32_t *event, size_t left) {
    // A sysex event's length lives in its second word, which eventUnits would need to read; with
    // under two words left the event is refused before that read.
    if (left < 2 && (event[0] >> 24) == TEMPRA_EVENT_SYSEX)
        return 0; // its length word is not there
    const size_t units = tempra_stream::eventUnits(event);
    // A 0 makes the caller end the take: for example, a 3-word note event with only 2 words left.
    return units <= left ? units : 0;
}

// The tempo meta data is three bytes, highest first: 600000 = 0x0927C0 gives {09, 27, C0}.
smf::Event tempoEvent(uint32_t tick, uint32_t usPerQuarter) {
    return {tick, smf::META, smf::META_TEMPO,
            {uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)}};
}

// Earlier first; at one tick, note-offs before other events, so that a
// note struck again at the tick its previous one ends keeps sounding.
bool playsBefore(const smf::Event &a, const smf::Event &b) {
    const bool aEnds = (a.status & 0xF0) == NOTE_OFF, bEnds = (b.status & 0xF0) == NOTE_OFF;
    // This is a strict weak ordering, and under std::stable_sort events that tie keep the order in
    // which they were appended.
    return a.tick != b.tick ? a.tick < b.tick : aEnds && !bEnds;
}

} // namespace

Take takeToSmf(const uint32_t *words, size_t count, uint16_t resolution, uint32_t usPerQuarter) {
    Take take;
    take.file.format = 0;
    take.file.division = resolution;
    // This tempo comes first in the list, so a recorded tempo event at tick 0 sorts after it and
    // takes over; neither of them is a note-off.
    std::vector<smf::Event> events = {tempoEvent(0, usPerQuarter)};
    for (size_t index = 0; index < count;) {
        const uint32_t *event = words + index;
        const size_t units = unitsOf(event, count - index);
        if (units == 0)
            break;
        // The tick is the low 24 bits of the first word; the kind is its top 8 bits.
        const uint32_t tick = event[0] & 0xFFFFFF;
        switch (event[0] >> 24) {
        case TEMPRA_EVENT_NOTE: {
            const uint8_t channel = event[1] & 0x0F, note = (event[1] >> 8) & 0x7F;
            events.push_back(channelEvent(tick, event[1]));
            // The note-off uses the note-on's channel nibble and lands at tick plus duration: tick
            // 10 with duration 38 ends at 48.
            events.push_back({tick + event[2], uint8_t(NOTE_OFF | channel), 0, {note, RELEASE_VELOCITY}});
            ++take.notes;
            break;
        }
        case TEMPRA_EVENT_POLY_PRESSURE:
        case TEMPRA_EVENT_CONTROLLER:
        case TEMPRA_EVENT_PROGRAM:
        case TEMPRA_EVENT_CHANNEL_PRESSURE:
        case TEMPRA_EVENT_PITCH_BEND:
            events.push_back(channelEvent(tick, event[1]));
            ++take.channelMessages;
            break;
        case TEMPRA_EVENT_SYSEX: {
            // The data starts at the third word, and the length is the low 16 bits of the second
            // word. Data that begins with F0 becomes a SYSEX event without that byte; anything
            // else is kept whole as an escape event.
            const auto *bytes = reinterpret_cast<const uint8_t *>(event + 2);
            const size_t length = event[1] & 0xFFFF;
            const bool framed = length > 0 && bytes[0] == smf::SYSEX; // F0 ... as input brings it
            events.push_back({tick, framed ? smf::SYSEX : smf::SYSEX_ESCAPE, 0,
                              {bytes + (framed ? 1 : 0), bytes + length}});
            ++take.systemExclusive;
            break;
        }
        case TEMPRA_EVENT_TEMPO:
            // Bytes 5 to 7 are the second word's bytes 1 to 3, taken highest first: 0x20A10700
            // gives 07 A1 20, which is 500000.
            events.push_back(tempoEvent(tick, uint32_t(byteAt(event, 5)) << 16 | uint32_t(byteAt(event, 6)) << 8 |
                                                  byteAt(event, 7)));
            ++take.tempoChanges;
            break;
        // Other whole events are skipped by their size, and no message or count is produced for
        // them.
        default:
            break;
        }
        index += units;
    }
    // A stable sort is needed because note-offs are appended out of time order. Among events at
    // one tick, note-offs go first, and the rest keep their buffer order.
    std::stable_sort(events.begin(), events.end(), playsBefore);
    take.file.tracks.push_back({events});
    return take;
}

} // namespace songlib
