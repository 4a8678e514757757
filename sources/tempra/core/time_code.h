// MIDI time code: milliseconds to hours/minutes/seconds/frames, the
// quarter-frame phase, and the quarter-frame sender with its state in the
// record's time-code fields.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

struct TimeCode {
    uint8_t hours, minutes, seconds, frames;
};

// Signed milliseconds to time code at `fps` frames per second. One frame
// lasts 1000 / fps whole milliseconds; a frame number of fps or more becomes
// fps - 1. Hours are not reduced modulo 24. fps 0 gives frame 0.
TimeCode msToTimeCode(int32_t ms, uint8_t fps);

// The quarter-frame piece (0-7) due at `ms`.
uint32_t quarterFramePhase(uint32_t ms, uint8_t fps);

// Sends at most one quarter frame on syncOut of the current record, when
// the piece in mtcPiece is due at the system time.
void sendQuarterFrame();

} // namespace tempra
