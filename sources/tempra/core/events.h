// Reading the host's event streams: the header unit of an event and the
// size of each kind.
#pragma once
#include <cstdint>
#include "tempra.h"
#include "tempra_stream.hpp"

namespace tempra {

// Bits 0-23 of the header unit: the event's tick.
inline uint32_t eventTick(const uint32_t *event) { return event[0] & 0xFFFFFFu; }
// Byte 3 of the header unit.
inline uint32_t eventKind(const uint32_t *event) { return event[0] >> 24; }
// Byte `index` of the event, counted from its header.
inline uint8_t eventByte(const uint32_t *event, unsigned index) {
    return reinterpret_cast<const uint8_t *>(event)[index];
}

// Length in 4-byte units of an event of a known kind that playback steps
// over; 0 for the end of the track and for kinds that are not in the
// stream format, which playback never steps over.
inline uint32_t eventUnits(const uint32_t *event) { return static_cast<uint32_t>(tempra_stream::eventUnits(event)); }

} // namespace tempra
