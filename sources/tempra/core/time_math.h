// Conversions between tempo, ticks, milliseconds, MIDI clock and song
// position, with the engine's exact rounding.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// a * b / c with a 64-bit product, rounded half away from zero; -1 for
// c == 0 or a result outside +-2147483647 (the platform's MulDiv).
int32_t mulDiv(int32_t a, int32_t b, int32_t c);

// Tempo word of a tempo in beats per minute: whole beats in the low byte,
// hundredths rounded half up (never carried into the whole beats) in the high byte.
// A NaN or a tempo beyond the 32-bit range gives 0.
uint16_t floatTempoToWord(float bpm);

// Tempo word of a tempo event's microseconds per quarter note (bytes 5-7 of
// the event, most significant first).
uint16_t tempoWordFromEvent(const uint32_t *event);

// Microseconds per tick; 0.0 for a zero tempo or resolution (no valid delay).
double delayFromTempoAndRes(uint16_t tempo, uint32_t resolution);

// Coarse clock: target tick of songMs, and the song clock of the current tick.
int32_t targetTick(const PlayerRecord &record);
uint32_t songMsOfTick(const PlayerRecord &record);

// Sets beatsPerBar and ticksPerBeat from a time-signature word. A compound
// numerator with denominator code 0, or a code past the beat tables, is not
// a time signature and changes nothing.
void applyTimeSignature(PlayerRecord &record, uint16_t signature);

// MIDI clock (0xF8) is due on every even tick in coarse and external play...
bool isCoarseClockTick(int32_t tick);
// ...and every resolution/24 ticks in per-tick play (every tick below 24).
bool isAccurateClockTick(int32_t tick, uint16_t resolution);

// Song position pointer message for `tick` (12 ticks per sixteenth).
uint32_t songPositionMessage(int32_t tick);

} // namespace tempra
