// RecProc: the engine's MIDI input callback. Sync messages go to the sync
// output, channel messages into the record buffer and through MIDI thru,
// system-exclusive input into the record buffer.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// Input messages of the platform's MIDI input service.
constexpr uint32_t INPUT_OPEN = 0x3C1;      // MIM_OPEN
constexpr uint32_t INPUT_DATA = 0x3C3;      // MIM_DATA: parameter 1 = short message, 2 = time stamp
constexpr uint32_t INPUT_LONG_DATA = 0x3C4; // MIM_LONGDATA: parameter 1 = address of a MIDIHDR

// Handles one input message for `record` (nothing for a null record):
// open resets heldKeys, data takes the short-message path, long data the
// system-exclusive path; any other input message is ignored.
void recProc(void *input, uint32_t inputMessage, PlayerRecord *record, uintptr_t parameter1, uint32_t parameter2);

} // namespace tempra
