// Echo repeats: a played note of a track with EchoSettings is repeated a
// number of times, each repeat later, with a scaled velocity and note.
// The repeats of one note live in one engine-owned memory block.
#pragma once
#include <cstdint>
#include "tempra.h"

namespace tempra {

struct EchoNode {
    EchoNode *next;         // next node of the echo list
    EchoNode *blockStart;   // first node of this node's block
    uint32_t blockHandle;   // in the first node: the block's memory handle
    uint32_t linkedInBlock; // in the first node: nodes of the block still in the list
    int32_t dueTick;
    // Note-on on the track's channel; its velocity byte becomes 0 once the
    // note-on went out, which turns it into the note's note-off.
    uint32_t message;
    uint32_t duration;      // ticks from the repeat's note-on to its note-off
    void *outHandle;
};

// Books the repeats of `noteEvent` just played by `track` (0-63) with
// `velocity`, appended to the echo list. No memory: no echo.
void scheduleEcho(unsigned track, uint32_t velocity, const uint32_t *noteEvent);

// Sends the repeats' note-ons and note-offs due at `tick`.
void dispatchEchoes(int32_t tick);

// Sends the note-offs of sounding repeats, drops those not yet started and
// frees every block: the echo list ends empty.
void mepFree();

} // namespace tempra
