// Reading the host's event streams: the header unit of an event and the
// size of each kind.
#pragma once
#include <cstdint>
#include "tempra.h"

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
inline uint32_t eventUnits(const uint32_t *event) {
    switch (eventKind(event)) {
    case TEMPRA_EVENT_NOTE:
        return TEMPRA_EVENT_SIZE_NOTE / 4;
    case TEMPRA_EVENT_TEMPO:
    case TEMPRA_EVENT_TIME_SIGNATURE:
    case TEMPRA_EVENT_SKIP:
    case TEMPRA_EVENT_SKIP_6:
    case TEMPRA_EVENT_TRANSPOSE:
    case TEMPRA_EVENT_PLAY_SWITCH:
    case TEMPRA_EVENT_POLY_PRESSURE:
    case TEMPRA_EVENT_CONTROLLER:
    case TEMPRA_EVENT_PROGRAM:
    case TEMPRA_EVENT_CHANNEL_PRESSURE:
    case TEMPRA_EVENT_PITCH_BEND:
        return TEMPRA_EVENT_SIZE_SHORT / 4;
    case TEMPRA_EVENT_HOST_3:
    case TEMPRA_EVENT_HOST_4:
        return TEMPRA_EVENT_SIZE_HOST / 4;
    case TEMPRA_EVENT_SYSEX:
        return TEMPRA_SYSEX_EVENT_SIZE(event[1] & 0xFFFFu) / 4;
    default:
        return 0;
    }
}

} // namespace tempra
