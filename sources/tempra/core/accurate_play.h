// The procedures that run on timers at the engine's finest grain:
// AccuratePlayProc, one tick per call of an engine timer event, and
// AccurateMtcProc, the time-code sender on a timer of the host's.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// Plays exactly one tick: the count-in and pre-roll first, then the tick
// work with MIDI clock every resolution/24 ticks. When the tick changed the
// tempo (or wrapped the loop), re-times the timer event `eventId` to one
// tick of the new tempo. A null record does nothing; with holdPlayback the
// record only becomes the current one.
void accuratePlayProc(uint32_t eventId, PlayerRecord *record);

// Sends one time-code quarter frame when one is due. A null record does nothing.
void accurateMtcProc(PlayerRecord *record);

} // namespace tempra
