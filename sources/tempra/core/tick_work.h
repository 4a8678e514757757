// Everything that happens at a new tick, shared by the play procedures.
#pragma once
#include "transport.h"

namespace tempra {

// Advances `tick` by one and does its work: MIDI clock, chain jump,
// punch-in, loop end, beat with metronome and song end, position report,
// then playTracks(). False when the call must end (the chain is over, or
// the song end was reached with stopAtEnd).
bool tickWork(PlayClock &clock);

// Punch-in at loopStart + 1, and at loopEnd + 1 punch-out and the loop wrap.
void punchAndLoopEnd(PlayClock &clock);

// Due note-offs and queued messages, the due events of every playing
// track 0-64, then the due echo repeats.
void playTracks();

} // namespace tempra
