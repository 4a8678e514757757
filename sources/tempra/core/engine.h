// The engine's process-wide state and the operations every part of it uses:
// the current record and notifications.
#pragma once
#include <atomic>
#include <cstdint>
#include "tempra.h"

namespace tempra {

struct EchoNode;

// Process-wide values of the engine. Procedures on several threads share
// them without locks; atomics make that sharing well-defined without
// changing the design (plain flags, no mutual exclusion).
struct EngineGlobals {
    // The record of the latest engine procedure call; internal routines
    // reach the record only through it.
    std::atomic<PlayerRecord *> currentPlayer{nullptr};
    std::atomic<int32_t> playBusy{0};
    std::atomic<int32_t> recordBusy{0};
    std::atomic<int32_t> punchPending{0};
    std::atomic<int32_t> heldKeys{0};
    // The note MIDI thru sent for each key held at an input, by input
    // channel * 128 + note: port << 12 | channel << 8 | 0x80 | note; 0 = none.
    std::atomic<uint16_t> thruKeys[16 * 128]{};
    std::atomic<int32_t> slotHighWater{0};
    // The search for a free note-off slot starts here: the engine took the
    // slots below it and has not freed them since.
    std::atomic<int32_t> firstFreeSlot{0};
    // Target tick of the previous coarse count-in step; starts at 1.
    std::atomic<int32_t> lastTarget{1};
    // Set while one producer writes the send queue, so that a second one
    // (the host beside MIDI thru) drops its message instead of writing the
    // same entry.
    std::atomic<int32_t> queueWriter{0};
    // Scheduled echo notes, in order of scheduling. Only the play procedure
    // and mepFree touch it, never at the same time.
    EchoNode *echoList = nullptr;
    uint64_t counterFrequency = 0;
    uint32_t counterAvailable = 0;
    uint32_t minDelayUs = 0;
};

extern EngineGlobals globals;

// Library attach: counter values and the smallest useful timer delay.
void startUp();

// Every procedure that is given a record stores it first.
inline PlayerRecord &enter(PlayerRecord *record) {
    globals.currentPlayer.store(record, std::memory_order_relaxed);
    return *record;
}
inline PlayerRecord &current() { return *globals.currentPlayer.load(std::memory_order_relaxed); }

// A record's port from a port value: 0, or 1 for any other value (the
// record has two ports; a larger value must not reach past their arrays).
inline unsigned portIndex(uint32_t port) { return port != 0 ? 1u : 0u; }

// Posts notifyMessage to notifyWindow with (code, value) when bit `code` of
// notifyMask is set.
void notify(uint32_t code, uint32_t value);

} // namespace tempra
