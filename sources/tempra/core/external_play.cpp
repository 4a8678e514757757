/*
 * Plays one tick under an external clock: the host advances tick, and extPlayProc only outputs it.
 * Each call sends sync, handles punch-in and the loop end through an External PlayClock, clicks on
 * beats, posts the position, then plays the tracks.
 */
#include "external_play.h"
#include "engine.h"
#include "metronome.h"
#include "platform.h"
#include "tick_work.h"
#include "time_code.h"
#include "time_math.h"

namespace tempra {
namespace {

constexpr uint32_t MIDI_CLOCK = 0xF8;
constexpr uint16_t SYNC_MODE_TIME_CODE = 1; // syncMode: time code instead of clock

void sendSync(const PlayerRecord &record) {
    if (!record.syncOut)
        return;
    // Time code sends a quarter frame on every call. Clock mode sends 0xF8 only on ticks that
    // isCoarseClockTick accepts.
    if (record.syncMode == SYNC_MODE_TIME_CODE) {
        if (record.syncFlags & TEMPRA_SYNC_MTC)
            sendQuarterFrame();
    } else if ((record.syncFlags & TEMPRA_SYNC_CLOCK) && isCoarseClockTick(record.tick)) {
        platform().midiOutShortMsg(record.syncOut, MIDI_CLOCK);
    }
}

} // namespace

void extPlayProc(PlayerRecord *record) {
    if (!record)
        return;
    PlayerRecord &r = enter(record);
    if (r.holdPlayback)
        return;
    sendSync(r);
    PlayClock clock{PlayClock::External};
    punchAndLoopEnd(clock);
    // For example, with barOrigin 100, tick 580 and ticksPerBeat 480, 480 % 480 is 0, so this tick
    // clicks.
    const uint32_t sinceOrigin = static_cast<uint32_t>(r.tick) - r.barOrigin;
    // The check that ticksPerBeat is nonzero keeps the modulo from dividing by zero.
    if (r.metronomeOn && r.ticksPerBeat != 0 && sinceOrigin % r.ticksPerBeat == 0)
        click(static_cast<uint32_t>(r.tick));
    notify(TEMPRA_NOTIFY_POSITION, static_cast<uint32_t>(r.tick));
    playTracks();
}

} // namespace tempra
