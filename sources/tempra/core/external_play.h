// ExtPlayProc: the host follows an external MIDI clock, moves `tick` itself
// and calls the engine once per tick to play it.
#pragma once
#include "tempra.h"

namespace tempra {

// Plays the current tick without advancing it: time code or MIDI clock on
// the sync output, punch-in, loop end, the metronome on beats, code 0,
// then due note-offs, queued messages, track events and echo repeats. No
// count-in, pre-roll, chain or song end. A null record does nothing; with
// holdPlayback the record only becomes the current one.
void extPlayProc(PlayerRecord *record);

} // namespace tempra
