/*
 * Holds the engine's shared globals and installed platform. startUp fills the counter fields at
 * library attach, and notify posts notifications filtered by the current record's mask.
 */
#include "engine.h"
#include "platform.h"

namespace tempra {

EngineGlobals globals;
Platform *installedPlatform = nullptr;

void startUp() {
    uint64_t frequency = 0;
    globals.counterAvailable = platform().queryPerformanceFrequency(frequency) ? 1 : 0;
    globals.counterFrequency = frequency;
    // A frequency of 0 counts as no counter. At 1 000 000 counts per second, minDelayUs is 1 + 1 =
    // 2.
    if (frequency == 0)
        globals.counterAvailable = 0;
    else if (globals.counterAvailable)
        // One count in microseconds, plus one, truncated.
        globals.minDelayUs = static_cast<uint32_t>(1000000.0 / static_cast<double>(frequency) + 1.0);
}

void notify(uint32_t code, uint32_t value) {
    const PlayerRecord &record = current();
    // Codes of 32 or above are never posted; this also keeps the shift within the 32-bit mask.
    if (code < 32 && (record.notifyMask >> code) & 1u)
        platform().postMessage(record.notifyWindow, record.notifyMessage, code, value);
}

} // namespace tempra
