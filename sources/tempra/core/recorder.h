// Writing incoming MIDI into the host's record buffer as events of the
// stream format: realtime and cycle recording with quantization and open
// notes, step recording, and system-exclusive input.
#pragma once
#include <cstdint>
#include "midi_header.h"
#include "tempra.h"

namespace tempra {

// The time of an event recorded now: `tick`, but not before loopStart + 1;
// in cycle recording the time relative to the loop, tick - loopStart + 1,
// not below 0. Limited to the stream's 24-bit ticks.
uint32_t recordTime(const PlayerRecord &record);

// `time` moved to the nearest multiple of `grid` (halves round up); a grid
// of 0, which has no multiples, leaves it as it is.
uint32_t quantize(uint32_t time, uint32_t grid);

// Records one short message (record buffer set): the first message after a
// punch-in restarts the buffer outside cycle recording, then the step or
// the realtime recorder takes it. `live` = it came from an input rather
// than from the host.
void recordShortMessage(uint32_t message, bool live);

// Records the system-exclusive data of an input header (record buffer set)
// as a kind-15 event.
void recordSysex(const MidiHeader &header);

} // namespace tempra
