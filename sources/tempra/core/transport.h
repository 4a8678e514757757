// Moving the song position: the coarse song clock, loop wraps, chain jumps,
// punch-in and the song position sent to the sync output. The play
// procedures share these; the clock they run on decides what a jump
// re-derives.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// The driver of the tick work.
struct PlayClock {
    enum Kind {
        Coarse,   // PlayProc: songMs in 5-ms steps; `limit` ends the current call
        PerTick,  // AccuratePlayProc: one tick per call of an engine timer event
        External, // ExtPlayProc: the host moves `tick`
    };
    Kind kind;
    uint32_t limit = 0;
};

// songMs = the coarse clock of the current tick (0 for ticks below 0).
void msFromTick();

// Re-derives songMs from `tick` after a jump and moves the end of the
// current call along with it, so that the call still covers only the song
// time it had left.
void restartCoarseClock(PlayClock &clock);

// Sets playOn = 0 on every armed track 0-63.
void silenceArmed();

// punchPending = 1, code 9, and silences the armed tracks unless bit 0 or
// bit 1 of recordMode says otherwise.
void punchIn();

// Jumps from the loop end back to the loop start: pending note-offs and
// echoes are flushed, the tracks restart at their loopEvent, the loop's
// tempo and time signature come back (codes 7 and 8) and tick becomes
// loopStart + 1.
void wrapLoop(PlayClock &clock);

// Moves to the next chain entry; false when the chain is over.
bool advanceChain(PlayClock &clock);

// With syncOut and the song-position bit of syncFlags: the song position of
// `positionTick` + 1, start or continue, and a clock unless bit 2 says not.
void sendSongPosition(int32_t positionTick);

} // namespace tempra
