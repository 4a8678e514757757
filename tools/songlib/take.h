// A take that tempra recorded into a record buffer, as a Standard MIDI File.
#pragma once
#include <cstddef>
#include <cstdint>
#include "smf.h"

namespace songlib {

struct Take {
    smf::File file;
    size_t notes = 0;           // note events
    size_t channelMessages = 0; // events of kinds 10-14
    size_t systemExclusive = 0;
    size_t tempoChanges = 0;
};

// Words [0, count) of a record buffer, recorded at `resolution` ticks per
// quarter note, as a format 0 file of that division with the tempo
// `usPerQuarter` at tick 0: each note event becomes a note-on and, its
// duration later, a note-off (release velocity 64); channel events their
// message; system-exclusive events their data; tempo events a tempo meta
// event. The other song events (time signature, transpose, play switch,
// skipped kinds) have no message to give. Words that are no whole event
// of the stream format (an unknown kind, an event running past `count`)
// end the take.
Take takeToSmf(const uint32_t *words, size_t count, uint16_t resolution, uint32_t usPerQuarter);

} // namespace songlib
