#include "thru.h"
#include "engine.h"
#include "levels.h"
#include "platform.h"
#include "send_queue.h"

namespace tempra {
namespace {

constexpr unsigned THRU_TRACKS = 64;         // tracks 0-63 can be thru targets
constexpr uint16_t ALL_CHANNELS = 0xFFFF;     // inputChannelMask: all, thru to the armed track
constexpr uint8_t THRU_TARGET = 1;            // the armed value that marks the target
constexpr uint32_t MAX_NOTE = 127;
constexpr uint32_t NOTE_OFF = 0x80;
constexpr uint32_t NOTE_ON = 0x90;
constexpr uint32_t POLY_PRESSURE = 0xA0;
constexpr uint16_t KEY_SOUNDING = 0x80;       // in a thruKeys entry, beside the note

// Where a message goes: port, channel and (for note messages) note.
struct Destination {
    unsigned port;
    uint32_t channel;
    uint32_t note;
};

int targetTrack(const PlayerRecord &record, uint32_t channel) {
    const bool allChannels = record.inputChannelMask == ALL_CHANNELS;
    for (unsigned track = 0; track < THRU_TRACKS; ++track) {
        if (allChannels ? record.armed[track] == THRU_TARGET : record.inputChannel[track] == channel)
            return static_cast<int>(track);
    }
    return -1;
}

std::atomic<uint16_t> &thruKey(uint32_t channel, uint32_t note) { return globals.thruKeys[channel * 128 + note]; }

uint16_t keyEntry(const Destination &to) {
    return static_cast<uint16_t>((to.port << 12) | (to.channel << 8) | KEY_SOUNDING | to.note);
}

Destination fromKeyEntry(uint16_t entry) {
    return {static_cast<unsigned>(entry >> 12), (entry >> 8) & 0x0Fu, entry & MAX_NOTE};
}

// The destination of a message for the target track, with the note
// transposed; false when it cannot go out (no target, a note past 127, a
// note-on scaled to velocity 0). `velocity` is scaled for a note-on.
bool destinationFor(const PlayerRecord &record, uint32_t message, Destination &to, uint32_t &velocity) {
    const int track = targetTrack(record, message & 0x0F);
    if (track < 0)
        return false;
    const TrackEntry &entry = record.tracks[track];
    to = {portIndex(entry.outputByte >> 4), entry.outputByte & 0x0Fu, (message >> 8) & 0xFF};
    const uint32_t type = message & 0xF0;
    if (type > POLY_PRESSURE)
        return true;
    to.note = (to.note + entry.transpose) & 0xFF;
    if (to.note > MAX_NOTE)
        return false; // a data byte cannot carry it
    if (type == NOTE_ON && velocity != 0) {
        velocity = scaleByLevels(record, static_cast<unsigned>(track), to.port, velocity, true);
        return velocity != 0;
    }
    return true;
}

void send(PlayerRecord &record, const Destination &to, uint32_t message, uint32_t velocity) {
    const uint32_t out = (message & 0xF0) | to.channel | (to.note << 8) | (velocity << 16);
    // The report shows the output channel when all channels are accepted,
    // else the channel the message came in on.
    const uint8_t tag = static_cast<uint8_t>(record.inputChannelMask == ALL_CHANNELS ? to.channel : message & 0x0F);
    const bool stepping = record.recordingOn && (record.recordMode & TEMPRA_RECORD_STEP);
    // A message the queue refuses goes out at once: a lost note-off would hang.
    if (record.thruViaQueue && !stepping && queuePut(out, static_cast<uint8_t>(to.port), tag))
        return;
    platform().midiOutShortMsg(record.outHandle[to.port], out);
    reportThru(tag, out);
}

} // namespace

void thru(uint32_t message) {
    PlayerRecord &record = current();
    const uint32_t type = message & 0xF0;
    const uint32_t channel = message & 0x0F;
    const uint32_t note = (message >> 8) & 0xFF;
    uint32_t velocity = (message >> 16) & 0xFF;
    const bool noteMessage = type <= POLY_PRESSURE;
    if (noteMessage && note > MAX_NOTE)
        return;
    const bool noteOn = type == NOTE_ON && velocity != 0;
    const bool noteOff = type == NOTE_OFF || (type == NOTE_ON && velocity == 0);

    Destination to{};
    const uint16_t held = noteMessage ? thruKey(channel, note).load() : 0;
    if (held && !noteOn) {
        to = fromKeyEntry(held); // the note that sounds for this key
    } else if (!destinationFor(record, message, to, velocity)) {
        if (noteOn)
            thruKey(channel, note).store(0);
        return;
    }
    if (noteOn)
        thruKey(channel, note).store(keyEntry(to));
    else if (noteOff)
        thruKey(channel, note).store(0);
    send(record, to, message, velocity);
}

} // namespace tempra
