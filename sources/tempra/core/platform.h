// The operations of the platform that the engine's portable logic needs.
// The Win32 binding implements them with the real calls; native tests plug
// in a fake that records what is sent and controls the clocks.
#pragma once
#include <cstdint>

namespace tempra {

class Platform {
public:
    virtual ~Platform() = default;

    // Sends one short MIDI message at once; the result is ignored.
    virtual void midiOutShortMsg(void *outHandle, uint32_t message) = 0;
    // Queues a notification without waiting; the result is ignored.
    virtual void postMessage(void *window, uint32_t message, uint32_t code, uint32_t value) = 0;
    // Milliseconds of a free-running system clock.
    virtual uint32_t timeGetTime() = 0;
    // Counts per second of the high-resolution counter; false if there is none.
    virtual bool queryPerformanceFrequency(uint64_t &frequency) = 0;

    // Starts sending the data of a prepared 64-byte MIDI header (the
    // platform's MIDIHDR); the result is ignored.
    virtual void midiOutLongMsg(void *outHandle, void *header) = 0;
    // A one-shot timer of delayMs (resolution resolutionMs) that calls
    // noteOffProc(id, user) on the platform's timer thread; 0 = failure.
    virtual uint32_t timeSetEvent(uint32_t delayMs, uint32_t resolutionMs, uintptr_t user) = 0;
    virtual void timeKillEvent(uint32_t id) = 0;
    // Sounds the PC speaker at the interval timer's base clock (1 193 182 Hz)
    // divided by `divisor`, without waiting; and silences it.
    virtual void speakerTone(uint32_t divisor) = 0;
    virtual void speakerSilence() = 0;
    // A zero-filled movable memory block, locked for its whole life: its
    // address, with its handle in `handle`; nullptr when there is no memory.
    virtual void *globalAlloc(uint32_t bytes, uint32_t &handle) = 0;
    // Unlocks and frees a block of globalAlloc.
    virtual void globalFree(uint32_t handle) = 0;
};

// The platform the engine runs on; installed once at library attach (or by a test).
extern Platform *installedPlatform;
inline Platform &platform() { return *installedPlatform; }
inline void installPlatform(Platform *platform) { installedPlatform = platform; }

} // namespace tempra
