/*
 * Plays one track's events that are due at the current tick. processTrack walks the stream from
 * currentEvent, and handleEvent dispatches each event: notes go to startNote, channel messages to
 * sendChannelMessage and system-exclusive data to sendSysex, while tempo, time signature,
 * transpose and play-switch events change the shared PlayerRecord. Each handler returns the
 * event's length in 32-bit units, and a length of 0 stops the walk. startNote returns a meter
 * level, which processTrack folds into the track and group meters once the walk ends.
 */
#include "track_events.h"
#include <algorithm>
#include <cstring>
#include "echo.h"
#include "engine.h"
#include "events.h"
#include "levels.h"
#include "midi_header.h"
#include "note_off.h"
#include "platform.h"
#include "time_math.h"

namespace tempra {
namespace {

// 127 is the largest value a 7-bit MIDI data byte can hold.
constexpr uint32_t MAX_NOTE = 127;
constexpr uint32_t STATUS_CONTROLLER = 0xB0;
constexpr uint32_t STATUS_PROGRAM = 0xC0;
constexpr uint32_t CONTROLLER_BANK = 0;
constexpr uint32_t CONTROLLER_VOLUME = 7;
constexpr uint32_t CONTROLLER_PAN = 10;
constexpr uint32_t CONTROLLER_BANK_LOW = 32;
// The top bits of trackBank record which bank controller set it: controller 0 with value 3 stores
// (3 << 7) | 0x8000 = 0x8180, and controller 32 with value 5 stores 0x4005.
constexpr uint16_t BANK_HIGH_MARK = 0x8000;
constexpr uint16_t BANK_LOW_MARK = 0x4000;
// A mixerMap entry of this value means the track's mixer values and meter are not kept.
constexpr uint8_t MIXER_NOT_KEPT = 0xFF;

// True only at the exact tick, so notes and channel messages that are passed over while a track
// catches up to a later tick are never sent late.
bool isDueNow(const PlayerRecord &record, const uint32_t *event) {
    return static_cast<int32_t>(eventTick(event)) == record.tick;
}

// The message is packed with the status in the low byte, then data1, then data2: 0x5A07B3 is
// controller 7 with value 0x5A, so trackVolume becomes 90.
void keepMixerValues(PlayerRecord &record, unsigned track, uint32_t message) {
    const uint32_t data1 = (message >> 8) & 0xFF;
    const uint32_t data2 = (message >> 16) & 0xFF;
    // Masking off the channel nibble makes every channel match.
    switch (message & 0xF0) {
    case STATUS_PROGRAM:
        record.trackProgram[track] = static_cast<uint8_t>(data1);
        break;
    case STATUS_CONTROLLER:
        if (data1 == CONTROLLER_VOLUME)
            record.trackVolume[track] = static_cast<uint8_t>(data2);
        else if (data1 == CONTROLLER_PAN)
            record.trackPan[track] = static_cast<uint8_t>(data2);
        else if (data1 == CONTROLLER_BANK)
            record.trackBank[track] = static_cast<uint16_t>((data2 << 7) | BANK_HIGH_MARK);
        else if (data1 == CONTROLLER_BANK_LOW)
            record.trackBank[track] = static_cast<uint16_t>((data2 & 0x7F) | BANK_LOW_MARK);
        break;
    default:
        break;
    }
}

// Handles one due event; returns its length in units, 0 = stop on it.
uint32_t handleEvent(PlayerRecord &record, uint32_t *event, unsigned track, uint32_t &meter) {
    TrackEntry &entry = record.tracks[track];
    switch (eventKind(event)) {
    case TEMPRA_EVENT_NOTE:
        // meter keeps the loudest level among the notes started in this call; a note that did not
        // sound adds 0.
        meter = std::max(meter, startNote(event, track));
        // The sizes are in bytes, and dividing by 4 gives the step in the 32-bit words the walker
        // advances by.
        return TEMPRA_EVENT_SIZE_NOTE / 4; // the most frequent kinds need no second look
    case TEMPRA_EVENT_POLY_PRESSURE:
    case TEMPRA_EVENT_CONTROLLER:
    case TEMPRA_EVENT_PROGRAM:
    case TEMPRA_EVENT_CHANNEL_PRESSURE:
    case TEMPRA_EVENT_PITCH_BEND:
        sendChannelMessage(event, track);
        return TEMPRA_EVENT_SIZE_SHORT / 4;
    case TEMPRA_EVENT_SYSEX:
        // sendSysex returns the size whether or not it sent the data, so a message that was
        // stepped over still advances the stream.
        return sendSysex(event) / 4;
    case TEMPRA_EVENT_TEMPO:
        record.tempo = tempoWordFromEvent(event);
        // The flag asks the clock to follow the new tempo, as wrapLoop does for the per-tick
        // clock.
        record.resyncRequest = 1;
        notify(TEMPRA_NOTIFY_TEMPO, record.tempo);
        break;
    case TEMPRA_EVENT_TIME_SIGNATURE:
        applyTimeSignature(record, static_cast<uint16_t>(event[1]));
        notify(TEMPRA_NOTIFY_TIME_SIGNATURE, event[1]);
        // Bar counting restarts at the tick where the new signature takes effect.
        record.barOrigin = static_cast<uint32_t>(record.tick);
        break;
    case TEMPRA_EVENT_TRANSPOSE:
        entry.transpose = eventByte(event, 5);
        notify(TEMPRA_NOTIFY_TRANSPOSE, (track << 16) | entry.transpose);
        break;
    case TEMPRA_EVENT_PLAY_SWITCH:
        entry.playOn = eventByte(event, 5);
        notify(TEMPRA_NOTIFY_PLAY_SWITCH, (track << 16) | entry.playOn);
        break;
    case TEMPRA_EVENT_HOST_3:
    case TEMPRA_EVENT_HOST_4:
        // The notification's value is the event's address.
        notify(TEMPRA_NOTIFY_HOST_EVENT, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event)));
        break;
    default: // kinds 2 and 6 are skipped; the end and unknown kinds stop
        break;
    }
    return eventUnits(event);
}

} // namespace

// Reads the record from current(), so that record must be entered before the call.
void processTrack(unsigned track) {
    PlayerRecord &record = current();
    TrackEntry &entry = record.tracks[track];
    uint32_t *event = entry.currentEvent;
    uint32_t meter = 0;
    // The comparison is signed, so a negative song tick makes no event due. At tick 48, events
    // left over from earlier ticks and those at 48 are handled, and the walk stops on the first
    // event at tick 49 or later.
    while (static_cast<int32_t>(eventTick(event)) <= record.tick) {
        const uint32_t units = handleEvent(record, event, track, meter);
        // The walk stops with event still pointing at the end-of-track or unknown event, so every
        // later call stops on it again.
        if (units == 0)
            break;
        event += units;
    }
    entry.currentEvent = event;

    // The meters change only when a note sounded, the track is playing and it is not armed.
    if (meter == 0 || !entry.playOn || record.armed[track])
        return;
    if (record.mixerMap[track] != MIXER_NOT_KEPT)
        record.trackMeter[track] = static_cast<uint8_t>(meter);
    const int32_t group = groupOf(record, track);
    // groupOf returns a negative value for a track that has no group. Group meters keep the
    // largest level among their tracks.
    if (group >= 0 && static_cast<int8_t>(meter) > record.groupMeter[group])
        record.groupMeter[group] = static_cast<int8_t>(meter);
}

uint32_t startNote(const uint32_t *event, unsigned track) {
    PlayerRecord &record = current();
    const TrackEntry &entry = record.tracks[track];
    if (!entry.playOn || !isDueNow(record, event))
        return 0;
    // The high nibble of outputByte selects the port and the low nibble the channel: 0x19 means
    // port 1, channel 9.
    const unsigned port = portIndex(entry.outputByte >> 4);
    const uint32_t portLevel = record.portLevel[port];
    const bool portMetersOnly = record.portMetersOnly[port] != 0;
    // A port at level 0 drops the note, unless the port is marked to keep its meters.
    if (portLevel == 0 && !portMetersOnly)
        return 0;

    const uint32_t stored = event[1];
    // Adding the transpose wraps modulo 256. Note 60 with a transpose byte of 0xF4 gives (60 +
    // 0xF4) & 0xFF = 48, while note 5 with the same byte gives 249, which the next check drops.
    const uint32_t note = (((stored >> 8) & 0xFF) + entry.transpose) & 0xFF;
    if (note > MAX_NOTE)
        return 0; // transposed out of the MIDI range: a data byte cannot carry it
    // Both bytes are read as signed values. A stored 100 with an offset of -20 gives 80, and a
    // stored 120 with +20 gives 140, which is clamped to MAX_VELOCITY.
    const int32_t offsetVelocity =
        static_cast<int8_t>(record.velocityOffset[track]) + static_cast<int8_t>((stored >> 16) & 0xFF);
    const uint32_t velocity0 =
        static_cast<uint32_t>(std::clamp(offsetVelocity, 0, static_cast<int32_t>(MAX_VELOCITY)));
    // The same velocity is scaled twice: the false call gives the meter level this function
    // returns, and the true call gives the velocity that is sent.
    const uint32_t level = scaleByLevels(record, track, port, velocity0, false);
    const uint32_t velocity = scaleByLevels(record, track, port, velocity0, true);
    if (velocity == 0)
        return 0;

    // The message keeps the stored status nibble and top byte, and takes the track's channel, the
    // transposed note and the scaled velocity: a stored 0x643C90 on outputByte 0x00 goes out as
    // 0x643C90.
    const uint32_t message =
        (stored & 0xFF0000F0u) | (entry.outputByte & 0x0Fu) | (note << 8) | (velocity << 16);
    if (static_cast<int8_t>(level) > record.portMeter[port])
        record.portMeter[port] = static_cast<int8_t>(level);
    // The same handle is booked with the note-off, so the note ends on the output where it
    // started.
    void *outHandle = record.outHandle[port];
    platform().midiOutShortMsg(outHandle, message);
    if (track < TEMPRA_ECHO_TRACKS && record.echo[track].repeats != 0)
        scheduleEcho(track, velocity, event);
    if (track == record.followedTrack) {
        // The value packs the tick and the note: tick 24 and note 64 give (24 << 8) | 0x80 | 64 =
        // 6336.
        notify(TEMPRA_NOTIFY_FOLLOWED_NOTE, (static_cast<uint32_t>(record.tick) << 8) | 0x80u | note);
        notify(TEMPRA_NOTIFY_FOLLOWED_EVENT, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event)));
    }
    // A duration of 0 would book the note-off for the tick whose note-offs
    // went out already; it ends at the next tick instead.
    const uint32_t duration = std::max<uint32_t>(event[2], 1);
    // The low 16 bits are the status and the note with velocity 0: a note 0x643C90 at tick 0
    // lasting 24 ticks books 0x3C90 for tick 24.
    bookNoteOff(eventTick(event) + duration, message & 0xFFFFu, outHandle, track);
    return level;
}

void sendChannelMessage(const uint32_t *event, unsigned track) {
    PlayerRecord &record = current();
    const TrackEntry &entry = record.tracks[track];
    if (!entry.playOn || !isDueNow(record, event))
        return;
    // The stored channel nibble is replaced by the track's channel: 0x05C0 on outputByte 0x19
    // becomes 0x05C9 and goes to port 1.
    const uint32_t message = (event[1] & ~0x0Fu) | (entry.outputByte & 0x0Fu);
    platform().midiOutShortMsg(record.outHandle[portIndex(entry.outputByte >> 4)], message);
    // The mixer values are taken from the message as it was sent, with the track's channel.
    if (record.mixerMap[track] != MIXER_NOT_KEPT)
        keepMixerValues(record, track, message);
}

uint32_t sendSysex(const uint32_t *event) {
    PlayerRecord &record = current();
    // event[1] packs the byte length in its low 16 bits and the port in its high 16 bits; the data
    // starts at event[2].
    const uint32_t length = event[1] & 0xFFFFu;
    const unsigned port = portIndex(event[1] >> 16);
    MidiHeader &header = sysexHeaderOf(record, port);
    // Both headers share sysexBuffer: while either is still being sent, the
    // buffer is not overwritten and the event is stepped over.
    const bool bufferBusy =
        ((sysexHeaderOf(record, 0).flags | sysexHeaderOf(record, 1).flags) & MIDI_HEADER_IN_QUEUE) != 0;
    // The data is sent only if it is shorter than the buffer and the host has prepared the port's
    // header; otherwise it is stepped over.
    if (length < TEMPRA_SYSEX_BUFFER && (header.flags & MIDI_HEADER_PREPARED) && !bufferBusy) {
        std::memcpy(record.sysexBuffer, &event[2], length);
        header.bufferLength = length;
        // Clearing the done flag marks the header as in use until the output reports completion.
        header.flags &= ~MIDI_HEADER_DONE;
        platform().midiOutLongMsg(record.outHandle[port], &header);
    }
    // The size depends only on the length, so the stream advances the same way whether or not the
    // data was sent.
    return TEMPRA_SYSEX_EVENT_SIZE(length);
}

} // namespace tempra
