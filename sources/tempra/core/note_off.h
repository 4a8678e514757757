// Note-off slots: the note-off of every played note waits in one of the
// record's 64 slots and goes out exactly at its tick, before that tick's
// new events. Also the host's delayed note-off.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// Books a note-off in the first free slot; with all 64 slots taken nothing
// is booked (the note keeps sounding until something else ends it).
void bookNoteOff(uint32_t dueTick, uint32_t message, void *outHandle, unsigned track);

// Sends the note-offs due at `tick`, then drains the send queue. Only the
// slots below slotHighWater are looked at.
void dispatchDue();

// Sends every pending note-off at once (at a jump of the song position).
void flushNoteOffs();

// The host's one-shot timer callback: sends the note-off of the slot that
// `request` points at, frees the slot, clears `active` and posts code 11.
// A null request, record or slot does nothing.
void delayedNoteOffProc(DelayedNoteOff *request);

} // namespace tempra
