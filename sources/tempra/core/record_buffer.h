// The host's record buffer as the recorders write it: room for an event,
// event headers and the message kinds.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include "tempra.h"

namespace tempra {

constexpr uint32_t MAX_STREAM_TICK = 0xFFFFFF; // an event's tick has 24 bits
constexpr uint32_t NOTE_UNITS = TEMPRA_EVENT_SIZE_NOTE / 4;
constexpr uint32_t SHORT_UNITS = TEMPRA_EVENT_SIZE_SHORT / 4;
constexpr uint32_t RESERVED_NOTE_UNITS = 5;
constexpr uint16_t NO_TRACK_FOLLOWED = 64;

// The next `units` words of the buffer when all of them lie below
// recCapacity, else nullptr: an event is written whole or not at all.
inline uint32_t *roomFor(PlayerRecord &record, uint32_t units) {
    if (!record.recBuffer || uint32_t{record.recIndex} + units > record.recCapacity)
        return nullptr;
    return record.recBuffer + record.recIndex;
}

// Moves recIndex past an event written at it (or reserved); the event is
// complete before a reader on another thread can see the new index.
inline void commit(PlayerRecord &record, uint32_t units) {
    std::atomic_thread_fence(std::memory_order_release);
    record.recIndex = static_cast<uint16_t>(record.recIndex + units);
}

// A time limited to the ticks an event can hold.
inline uint32_t streamTime(int64_t time) {
    return static_cast<uint32_t>(std::clamp<int64_t>(time, 0, MAX_STREAM_TICK));
}
// `tick`, but not before loopStart + 1 (both signed): nothing is recorded
// before the loop's first tick, the punch-in point.
inline uint32_t timeFromLoopStart(const PlayerRecord &record) {
    return streamTime(std::max<int64_t>(record.tick, int64_t{static_cast<int32_t>(record.loopStart)} + 1));
}

// While followedTrack is 64 a recorded note-on only reserves five words,
// unwritten (what fills them is the host's), when they fit.
inline void reserveNoteWords(PlayerRecord &record) {
    if (roomFor(record, RESERVED_NOTE_UNITS))
        commit(record, RESERVED_NOTE_UNITS);
}

inline uint32_t eventHeader(uint32_t time, uint32_t kind) { return (time & MAX_STREAM_TICK) | (kind << 24); }

inline uint32_t kindOf(uint32_t message) { return (message & 0xFF) >> 4; }
inline bool isNoteOn(uint32_t message) {
    return kindOf(message) == TEMPRA_EVENT_NOTE && ((message >> 16) & 0xFF) != 0;
}
// A note-on of velocity 0, or, from an input, a kind below 9 (note-off).
inline bool isNoteOff(uint32_t message, bool live) {
    const uint32_t kind = kindOf(message);
    return (kind == TEMPRA_EVENT_NOTE && ((message >> 16) & 0xFF) == 0) || (live && kind < TEMPRA_EVENT_NOTE);
}

} // namespace tempra
