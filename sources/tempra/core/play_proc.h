// PlayProc: the coarse play procedure, driven by the host's periodic timer.
#pragma once
#include "tempra.h"

namespace tempra {

// Advances songMs by msPerCall in 5-ms steps, running the count-in, the
// pre-roll and then at most one tick of playback per step. A null record
// does nothing; a record with holdPlayback only becomes the current one.
void playProc(PlayerRecord *record);

} // namespace tempra
