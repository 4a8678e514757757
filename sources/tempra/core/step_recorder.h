// Step recording: notes are written one step at a time; the position moves
// on by stepLength each time all held keys are released.
#pragma once
#include <cstdint>

namespace tempra {

// Records one short message in step recording (record buffer set). Refused
// with code 10 once `tick` has reached loopEnd. A note-on is written at the
// step with duration stepLength and counted in heldKeys (code 23); a
// note-off counts it out, and the last one moves `tick` on by stepLength
// (code 0). A release while no key is counted is ignored. Other messages
// are not recorded.
void recordStep(uint32_t message, bool live);

} // namespace tempra
