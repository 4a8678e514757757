// MIDI thru: a channel message from an input goes on to the output of the
// track chosen for thru, on that track's channel.
#pragma once
#include <cstdint>

namespace tempra {

// Echoes a live channel message (status 0x80-0xEF). The target is the
// first of tracks 0-63 armed with the value 1 when inputChannelMask is
// 0xFFFF, else the first whose inputChannel is the message's channel. A
// note-on is transposed by the target's transpose and its velocity scaled
// by the target's group and port levels; a note-off or polyphonic pressure
// of a key whose note-on went out goes to the note that sounds, wherever
// the target and its transpose are now. Goes out through the send queue
// (thruViaQueue, except in step recording while recordingOn) or at once,
// and is reported with code 1 for note messages.
void thru(uint32_t message);

} // namespace tempra
