/*
 * Moves the play position for the play procedures. wrapLoop and advanceChain set tick, re-point
 * each track's currentEvent, flush pending note-offs and echoes, and restore the tempo or bar
 * origin. How the clock follows a jump depends on PlayClock::kind: the coarse clock re-derives
 * songMs and its call limit, the per-tick clock gets a resync request, and the external clock is
 * left to the host. punchIn and sendSongPosition report the new position to the host and to the
 * sync output.
 */
#include "transport.h"
#include "echo.h"
#include "engine.h"
#include "events.h"
#include "note_off.h"
#include "platform.h"
#include "time_math.h"

namespace tempra {
namespace {

// MIDI real-time status bytes: start, continue and timing clock.
constexpr uint32_t MIDI_START = 0xFA;
constexpr uint32_t MIDI_CONTINUE = 0xFB;
constexpr uint32_t MIDI_CLOCK = 0xF8;

// The first event at or after `tick`, stepping over earlier ones by their
// size; an end-of-track event or an unknown kind is never stepped over.
uint32_t *firstEventFrom(uint32_t *event, int32_t tick) {
    // The comparison is strict, so an event exactly at `tick` is kept and plays at the new start.
    while (static_cast<int32_t>(eventTick(event)) < tick) {
        const uint32_t units = eventUnits(event);
        if (units == 0)
            break;
        event += units;
    }
    return event;
}

} // namespace

void msFromTick() {
    PlayerRecord &record = current();
    record.songMs = songMsOfTick(record);
}

void restartCoarseClock(PlayClock &clock) {
    PlayerRecord &record = current();
    // The remaining time is taken before msFromTick moves songMs: with limit 1000 and songMs 990
    // it is 10, so a jump to songMs 200 sets the limit to 210.
    const uint32_t remaining = clock.limit - record.songMs;
    msFromTick();
    clock.limit = record.songMs + remaining;
}

void silenceArmed() {
    PlayerRecord &record = current();
    // Only tracks 0 to TEMPRA_ECHO_TRACKS - 1 are checked.
    for (unsigned track = 0; track < TEMPRA_ECHO_TRACKS; ++track) {
        if (record.armed[track])
            record.tracks[track].playOn = 0;
    }
}

void punchIn() {
    globals.punchPending.store(1);
    notify(TEMPRA_NOTIFY_PUNCH_IN, 0);
    // The armed tracks are silenced only when neither the keep-armed bit nor the cycle bit is set.
    if ((current().recordMode & (TEMPRA_RECORD_KEEP_ARMED | TEMPRA_RECORD_CYCLE)) == 0)
        silenceArmed();
}

void wrapLoop(PlayClock &clock) {
    PlayerRecord &record = current();
    record.tick = static_cast<int32_t>(record.loopStart);
    // Notes still sounding at the loop end get their note-offs before the tracks move back.
    flushNoteOffs();
    mepFree();
    for (TrackEntry &entry : record.tracks)
        entry.currentEvent = entry.loopEvent;
    record.tempo = record.loopTempo;
    notify(TEMPRA_NOTIFY_TEMPO, record.tempo);
    // Tick ends one past loopStart, and barOrigin below is taken from this value.
    record.tick = static_cast<int32_t>(record.loopStart + 1);
    if (clock.kind == PlayClock::Coarse)
        restartCoarseClock(clock);
    else if (clock.kind == PlayClock::PerTick)
        record.resyncRequest = 1; // the timer event follows the loop tempo
    applyTimeSignature(record, record.loopTimeSig);
    notify(TEMPRA_NOTIFY_TIME_SIGNATURE, record.loopTimeSig);
    record.barOrigin = static_cast<uint32_t>(record.tick);
    if (record.recordingOn)
        punchIn();
}

bool advanceChain(PlayClock &clock) {
    PlayerRecord &record = current();
    // The index is a uint8_t, so it wraps from 255 to 0.
    record.chainIndex = static_cast<uint8_t>(record.chainIndex + 1);
    notify(TEMPRA_NOTIFY_CHAIN, record.chainIndex);
    // The record holds 31 entries: the chain also ends past the last one.
    if (record.chainIndex == record.chainEnd || record.chainIndex >= TEMPRA_CHAIN_ENTRIES)
        return false;
    const int32_t start = static_cast<int32_t>(record.chain[record.chainIndex].startTick);
    record.tick = start;
    for (TrackEntry &entry : record.tracks) {
        // A track with no firstEvent keeps its currentEvent.
        if (entry.firstEvent)
            entry.currentEvent = firstEventFrom(entry.firstEvent, start);
    }
    if (clock.kind == PlayClock::Coarse)
        restartCoarseClock(clock);
    record.barOrigin = static_cast<uint32_t>(start);
    flushNoteOffs();
    mepFree();
    // The message carries (tick + 1) / 12: sent for the tick before the
    // start, it names the start itself.
    if (clock.kind == PlayClock::Coarse)
        sendSongPosition(start - 1);
    return true;
}

void sendSongPosition(int32_t positionTick) {
    const PlayerRecord &record = current();
    // Without a sync output, or with the song-position bit cleared, nothing is sent.
    if (!record.syncOut || !(record.syncFlags & TEMPRA_SYNC_SONG_POSITION))
        return;
    // The order is fixed: the position first, then start or continue, then one clock.
    platform().midiOutShortMsg(record.syncOut, songPositionMessage(positionTick));
    platform().midiOutShortMsg(record.syncOut,
                               (record.syncFlags & TEMPRA_SYNC_START_AFTER_SPP) ? MIDI_START : MIDI_CONTINUE);
    if (!(record.syncFlags & TEMPRA_SYNC_NO_CLOCK_AFTER_SPP))
        platform().midiOutShortMsg(record.syncOut, MIDI_CLOCK);
}

} // namespace tempra
