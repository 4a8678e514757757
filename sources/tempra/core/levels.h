// The group and port levels that scale a note's velocity, shared by
// playback and MIDI thru.
#pragma once
#include <algorithm>
#include <cstdint>
#include "tempra.h"

namespace tempra {

constexpr uint32_t MAX_VELOCITY = 127;
constexpr uint32_t PORT_UNITY = 127;      // portLevel is applied as level / 127
constexpr unsigned GROUP_LEVEL_SHIFT = 7; // groupLevel is applied as level / 128

// The track's level group, or -1 for none (a group past the eight is none).
inline int32_t groupOf(const PlayerRecord &record, unsigned track) {
    const int32_t group = record.trackGroup[track];
    return group < TEMPRA_GROUPS ? group : -1;
}

// `value` scaled by the track's group level and by the port's level, at
// most 127 (levels above unity would give values past a data byte). With
// `honourMetersOnly`, a group or port whose level shows in the meters only
// leaves the value unscaled: that gives the velocity sent, without it the
// meter level.
inline uint32_t scaleByLevels(const PlayerRecord &record, unsigned track, unsigned port, uint32_t value,
                              bool honourMetersOnly) {
    const int32_t group = groupOf(record, track);
    if (group >= 0 && !(honourMetersOnly && record.groupMetersOnly[group]))
        value = (record.groupLevel[group] * value) >> GROUP_LEVEL_SHIFT;
    if (!(honourMetersOnly && record.portMetersOnly[port]))
        value = record.portLevel[port] * value / PORT_UNITY;
    return std::min(value, MAX_VELOCITY);
}

} // namespace tempra
