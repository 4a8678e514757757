/*
 * Runs one tick of playback on the record returned by current(), which all three functions read
 * and write. tickWork advances the tick, sends MIDI clock, handles the chain jump, punch and loop
 * end, the beat with metronome and song end, and the position report, then hands over to
 * playTracks. punchAndLoopEnd and playTracks can also be called alone. A false result from
 * tickWork tells the play procedure to stop before any track work for that tick.
 */
#include "tick_work.h"
#include "echo.h"
#include "engine.h"
#include "metronome.h"
#include "note_off.h"
#include "platform.h"
#include "time_math.h"
#include "track_events.h"

namespace tempra {
namespace {

constexpr uint32_t MIDI_CLOCK = 0xF8;

void sendClock(const PlayClock &clock) {
    const PlayerRecord &record = current();
    if (!record.syncOut || !(record.syncFlags & TEMPRA_SYNC_CLOCK))
        return;
    // Example: at resolution 96 the per-tick clock is due at ticks 0, 4, 8 and so on; the coarse
    // clock is due on every even tick.
    const bool due = clock.kind == PlayClock::PerTick ? isAccurateClockTick(record.tick, record.resolution)
                                                      : isCoarseClockTick(record.tick);
    if (due)
        platform().midiOutShortMsg(record.syncOut, MIDI_CLOCK);
}

} // namespace

void punchAndLoopEnd(PlayClock &clock) {
    PlayerRecord &record = current();
    const uint32_t tick = static_cast<uint32_t>(record.tick);
    // The comparisons are exact matches, so each action fires once per pass, on the tick one past
    // the stored boundary.
    if (tick == record.loopStart + 1 && record.recordingOn)
        punchIn();
    if (tick == record.loopEnd + 1) {
        if (record.recordingOn)
            notify(TEMPRA_NOTIFY_PUNCH_OUT, 0);
        if (record.loopOn)
            wrapLoop(clock);
    }
}

void playTracks() {
    PlayerRecord &record = current();
    dispatchDue();
    for (unsigned track = 0; track < TEMPRA_TRACKS; ++track) {
        if (record.tracks[track].currentEvent)
            processTrack(track);
    }
    dispatchEchoes(record.tick);
}

bool tickWork(PlayClock &clock) {
    PlayerRecord &record = current();
    record.tick += 1;
    sendClock(clock);
    // Only in chain mode 1, at the end tick of the current entry: a failed advanceChain ends the
    // call before punch, beat or track work.
    if (record.chainMode == 1 && record.chainIndex < TEMPRA_CHAIN_ENTRIES &&
        static_cast<uint32_t>(record.tick) == record.chain[record.chainIndex].endTick && !advanceChain(clock))
        return false;
    punchAndLoopEnd(clock);

    // Beats, bars and reports count from barOrigin. A ticksPerBeat or
    // reportInterval of 0 counts none.
    const int32_t sinceOrigin = record.tick - static_cast<int32_t>(record.barOrigin);
    const int32_t beat = record.ticksPerBeat;
    if (beat != 0 && sinceOrigin % beat == 0) {
        if (record.metronomeOn)
            click(static_cast<uint32_t>(record.tick));
        // The song end is tested only on beat ticks, so it is noticed on the first beat at or past
        // songEnd and notified again on each later beat.
        if (static_cast<uint32_t>(record.tick) >= record.songEnd) {
            notify(TEMPRA_NOTIFY_SONG_END, 0);
            if (record.stopAtEnd)
                return false;
        }
    }
    if (record.reportInterval != 0 && static_cast<uint32_t>(sinceOrigin) % record.reportInterval == 0)
        notify(TEMPRA_NOTIFY_POSITION, static_cast<uint32_t>(record.tick));

    // Tracks play last, after this tick's clock, chain, punch and beat work.
    playTracks();
    return true;
}

} // namespace tempra
