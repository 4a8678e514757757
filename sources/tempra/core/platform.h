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
};

// The platform the engine runs on; installed once at library attach (or by a test).
Platform &platform();
void installPlatform(Platform *platform);

} // namespace tempra
