// Metronome clicks: a MIDI note or a PC-speaker tone, ended about 100 ms
// later by a one-shot platform timer calling noteOffProc.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// Sounds one click for `position` (a tick or a count-in tick); accented on
// the first beat of a bar counted from barOrigin. A ticksPerBeat or
// beatsPerBar of 0 gives no accent.
void click(uint32_t position);

// The one-shot timer callback that ends a click: with a record as `user`,
// the note-offs of its accent and click messages on the metronome port;
// with 0, silences the speaker. Then kills timer `id`.
void noteOffProc(uint32_t id, uintptr_t user);

} // namespace tempra
