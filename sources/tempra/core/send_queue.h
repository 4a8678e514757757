// The send queue: a ring of 256 entries in the record through which the
// host (QueueMidiMessage) and MIDI thru hand short messages to the play
// procedure, which sends them at the start of the next tick.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// Appends one message. Refused (false, the message is lost) while another
// producer is writing, or when 255 messages are pending: the ring holds no
// more, and one more would make the full queue look empty.
bool queuePut(uint32_t message, uint8_t port, uint8_t tag);

// Sends every pending entry to its port's output, reporting those with a
// tag other than TEMPRA_NO_REPORT through reportThru.
void drainQueue();

// Code 1 for a note message (status high nibble 9 or less) that went out
// through thru: the message with its channel nibble replaced by `tag`.
void reportThru(uint8_t tag, uint32_t message);

// The export: refused while PlayProc runs its steps or RecProc handles a
// message (the busy flags), and for a null record.
void queueMidiMessage(uint8_t port, uint32_t message, PlayerRecord *record);

} // namespace tempra
