// The PC-speaker click on Windows, where a program cannot reach the
// interval timer: a Beep of the same frequency on a worker thread.
#pragma once
#include <cstdint>

namespace tempra {

// Asks for a tone of the interval timer's base clock / `divisor`; returns
// at once. The tone lasts the click's 100 ms.
void speakerTone(uint32_t divisor);
// Drops a tone that has not started yet; a sounding Beep ends by itself.
void speakerSilence();

} // namespace tempra
