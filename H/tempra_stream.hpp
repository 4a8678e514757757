/*
 * tempra_stream.hpp - lays out tempra event streams and prepares a record
 * to play them (C++, header-only).
 *
 * A host hands the engine each track's song data as an array of 4-byte
 * units (the stream format in tempra.h and docs/tempra.md). This helper
 * builds such arrays with the exact kinds and sizes, so that a host or a
 * test never packs bytes by hand:
 *
 *     tempra_stream::Track melody;
 *     melody.program(0, 0, 5)
 *           .note(0, tempra_stream::shortMessage(0x90, 60, 100), 48)
 *           .note(48, tempra_stream::shortMessage(0x90, 64, 100), 48)
 *           .end(96);
 *     tempra_stream::attach(record, 0, melody, 0x00); // port 0, channel 0
 *
 * Ticks are 24-bit and must not decrease within a track; an adder given a
 * tick that breaks either rule throws std::invalid_argument. The engine
 * keeps pointers into a track's units, so a track must not change (or be
 * destroyed) while the engine may play it. It is not part of tempra.dll.
 */
#ifndef TEMPRA_STREAM_HPP
#define TEMPRA_STREAM_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>
#include "tempra.h"

namespace tempra_stream {

constexpr uint32_t maxTick = 0xFFFFFF;

// A short MIDI message: status in bits 0-7, data bytes in bits 8-15 and 16-23.
constexpr uint32_t shortMessage(uint8_t status, uint8_t data1 = 0, uint8_t data2 = 0) {
    return status | (uint32_t(data1) << 8) | (uint32_t(data2) << 16);
}

class Track {
public:
    // Kind 0: tempo in microseconds per quarter note (bytes 5-7, MSB first).
    Track &tempo(uint32_t tick, uint32_t usPerQuarter) {
        if (usPerQuarter > 0xFFFFFF)
            throw std::invalid_argument("a tempo event holds at most 0xFFFFFF us per quarter note");
        const uint8_t bytes[4] = {0, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)};
        return add(tick, TEMPRA_EVENT_TEMPO, {bytesToUnit(bytes)});
    }
    // Kind 1: numerator and denominator code (a power of two: 2 = quarter note).
    Track &timeSignature(uint32_t tick, uint8_t numerator, uint8_t denominatorCode) {
        return add(tick, TEMPRA_EVENT_TIME_SIGNATURE, {numerator | (uint32_t(denominatorCode) << 8)});
    }
    // Kinds 2 and 6: events the engine steps over.
    Track &skip(uint32_t tick, uint8_t kind = TEMPRA_EVENT_SKIP) {
        if (kind != TEMPRA_EVENT_SKIP && kind != TEMPRA_EVENT_SKIP_6)
            throw std::invalid_argument("skipped events are of kind 2 or 6");
        return add(tick, kind, {0});
    }
    // Kinds 3 and 4: 12 bytes for the host; the engine posts their address.
    Track &hostEvent(uint32_t tick, uint8_t kind, const uint8_t (&data)[12]) {
        if (kind != TEMPRA_EVENT_HOST_3 && kind != TEMPRA_EVENT_HOST_4)
            throw std::invalid_argument("host events are of kind 3 or 4");
        return add(tick, kind, {bytesToUnit(data), bytesToUnit(data + 4), bytesToUnit(data + 8)});
    }
    // Kind 7: the track's transpose from now on (byte 5).
    Track &transpose(uint32_t tick, uint8_t value) {
        return add(tick, TEMPRA_EVENT_TRANSPOSE, {uint32_t(value) << 8});
    }
    // Kind 8: the track's play switch from now on (byte 5).
    Track &playSwitch(uint32_t tick, uint8_t on) { return add(tick, TEMPRA_EVENT_PLAY_SWITCH, {uint32_t(on) << 8}); }
    // Kind 9: a note-on message and its duration in ticks.
    Track &note(uint32_t tick, uint32_t noteOn, uint32_t duration) {
        if ((noteOn & 0xF0) != 0x90)
            throw std::invalid_argument("a note event holds a note-on message");
        return add(tick, TEMPRA_EVENT_NOTE, {noteOn, duration});
    }
    // Kinds 10-14: a channel message whose status is 0xA0-0xE0; the kind
    // is its high nibble.
    Track &channelMessage(uint32_t tick, uint32_t message) {
        const uint32_t kind = (message & 0xFF) >> 4;
        if (kind < TEMPRA_EVENT_POLY_PRESSURE || kind > TEMPRA_EVENT_PITCH_BEND)
            throw std::invalid_argument("channel events hold status 0xA0-0xEF");
        return add(tick, uint8_t(kind), {message});
    }
    Track &controller(uint32_t tick, uint8_t channel, uint8_t number, uint8_t value) {
        return channelMessage(tick, shortMessage(uint8_t(0xB0 | (channel & 0x0F)), number, value));
    }
    Track &program(uint32_t tick, uint8_t channel, uint8_t number) {
        return channelMessage(tick, shortMessage(uint8_t(0xC0 | (channel & 0x0F)), number));
    }
    // Kind 15: system-exclusive data (usually F0 ... F7) for port 0 or 1.
    Track &sysex(uint32_t tick, const uint8_t *data, uint16_t length, uint16_t port = 0) {
        std::vector<uint32_t> payload(TEMPRA_SYSEX_EVENT_SIZE(length) / 4 - 1, 0);
        payload[0] = length | (uint32_t(port) << 16);
        if (length)
            std::memcpy(&payload[1], data, length);
        return add(tick, TEMPRA_EVENT_SYSEX, payload);
    }
    // Kind 47: the end of the track; the engine stops on it.
    Track &end(uint32_t tick) { return add(tick, TEMPRA_EVENT_END, {}); }
    // Any kind with any payload, for layouts this class has no adder for
    // (tests use it for kinds the engine does not know).
    Track &raw(uint32_t tick, uint8_t kind, std::initializer_list<uint32_t> payload) {
        return add(tick, kind, std::vector<uint32_t>(payload));
    }

    size_t eventCount() const { return starts_.size(); }
    // Address of the index-th event (0 = the first).
    uint32_t *event(size_t index) { return units_.data() + starts_.at(index); }
    // The first event whose tick is `tick` or later, or the end event: the
    // loopEvent of a loop whose first tick is `tick`, for example.
    uint32_t *firstFrom(uint32_t tick) {
        for (size_t index = 0; index < starts_.size(); ++index) {
            const uint32_t *at = event(index);
            if ((at[0] & 0xFFFFFF) >= tick || (at[0] >> 24) == TEMPRA_EVENT_END)
                return event(index);
        }
        throw std::logic_error("the track has no end event");
    }
    bool ended() const {
        return !starts_.empty() && (units_[starts_.back()] >> 24) == TEMPRA_EVENT_END;
    }
    const std::vector<uint32_t> &units() const { return units_; }

private:
    static uint32_t bytesToUnit(const uint8_t *bytes) {
        return bytes[0] | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
    }
    Track &add(uint32_t tick, uint8_t kind, const std::vector<uint32_t> &payload) {
        if (tick > maxTick)
            throw std::invalid_argument("tick " + std::to_string(tick) + " does not fit in 24 bits");
        if (!starts_.empty() && tick < lastTick_)
            throw std::invalid_argument("tick " + std::to_string(tick) + " comes before tick " +
                                        std::to_string(lastTick_));
        lastTick_ = tick;
        starts_.push_back(units_.size());
        units_.push_back(tick | (uint32_t(kind) << 24));
        units_.insert(units_.end(), payload.begin(), payload.end());
        return *this;
    }

    std::vector<uint32_t> units_;
    std::vector<size_t> starts_;
    uint32_t lastTick_ = 0;
};

// Size in 4-byte units of the event at `event` (its kind's size in the
// stream format; for system exclusive from its length word), or 0 for the
// end of a track and for kinds that are not in the format. Walks a track or
// the events the engine recorded into recBuffer up to recIndex.
inline size_t eventUnits(const uint32_t *event) {
    switch (event[0] >> 24) {
    case TEMPRA_EVENT_NOTE:
        return TEMPRA_EVENT_SIZE_NOTE / 4;
    case TEMPRA_EVENT_SYSEX:
        return TEMPRA_SYSEX_EVENT_SIZE(event[1] & 0xFFFF) / 4;
    case TEMPRA_EVENT_HOST_3:
    case TEMPRA_EVENT_HOST_4:
        return TEMPRA_EVENT_SIZE_HOST / 4;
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
    default:
        return 0;
    }
}

// Points track `index` of the record at `track` from its first event
// (firstEvent, loopEvent and currentEvent), playing, on `outputByte`
// (high nibble port, low nibble channel). The track must have ended.
inline void attach(PlayerRecord &record, unsigned index, Track &track, uint8_t outputByte) {
    if (index >= TEMPRA_TRACKS)
        throw std::invalid_argument("a record has tracks 0-64");
    if (!track.ended())
        throw std::invalid_argument("a track must end with an end event before it is played");
    TrackEntry &entry = record.tracks[index];
    entry.firstEvent = entry.loopEvent = entry.currentEvent = track.event(0);
    entry.playOn = 1;
    entry.outputByte = outputByte;
}

// Sets what a host owes a zero-filled record before PlayProc plays from
// tick 0 at `resolution` ticks per quarter note and `beatsPerMinute`: the
// clock (msPerCall, songMs 0, tick -1, tempoDivisor 60000 / resolution,
// tempo), both beat tables, a 4/4 bar from tick 0, a position report per
// beat, every level at unity, no track in a group, no followed track, and
// loop points and song end out of reach. Outputs, notifications and tracks
// stay the host's.
inline void prepareToPlay(PlayerRecord &record, uint16_t resolution, uint32_t msPerCall, uint8_t beatsPerMinute) {
    const uint32_t wholeNote = 4u * resolution;
    record.msPerCall = msPerCall;
    record.songMs = 0;
    record.tick = -1;
    record.resolution = resolution;
    record.tempoDivisor = 60000u / resolution;
    record.tempo = beatsPerMinute;
    for (unsigned code = 0; code < 8; ++code) {
        record.beatTicksSimple[code] = uint16_t(wholeNote >> code);          // denominator 2^code
        record.beatTicksCompound[code] = uint16_t(3 * (wholeNote >> (code + 1))); // dotted, 2^(code + 1)
    }
    record.beatsPerBar = 4;
    record.ticksPerBeat = resolution;
    record.barOrigin = 0;
    record.reportInterval = resolution;
    record.statusCountdown = 20;
    record.songEnd = record.loopStart = record.loopEnd = maxTick;
    record.followedTrack = 0xFFFF;
    record.portLevel[0] = record.portLevel[1] = 127;
    for (uint8_t &level : record.groupLevel)
        level = 128;
    for (int8_t &group : record.trackGroup)
        group = -1;
}

} // namespace tempra_stream

#endif /* TEMPRA_STREAM_HPP */
