// Playing one track's due events: notes with level scaling, meters and
// note-off booking, channel messages with the mixer values, system-exclusive
// data, and the events that change the song's or the track's state.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

// Handles the track's events whose tick is at most `tick` and leaves
// currentEvent on the first later event. Notes and channel messages sound
// only at their exact tick; every other kind also takes effect when its
// tick is past, so a track that starts behind the song catches up. Stops
// on an end-of-track event and on a kind that is not in the stream format,
// leaving currentEvent on it. A tick below 0 has no due events.
void processTrack(unsigned track);

// Sends a note event of the track if it is due and audible, books its
// note-off (and echo repeats) and returns its meter level; 0 = not sent.
uint32_t startNote(const uint32_t *event, unsigned track);

// Sends an event of kinds 10-14 on the track's channel and keeps the mixer values.
void sendChannelMessage(const uint32_t *event, unsigned track);

// Sends a system-exclusive event through the port's prepared header and
// returns the event's size in bytes.
uint32_t sendSysex(const uint32_t *event);

} // namespace tempra
