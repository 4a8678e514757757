#include "accurate_play.h"
#include "engine.h"
#include "metronome.h"
#include "tick_work.h"
#include "time_code.h"
#include "time_math.h"
#include "timer_service.h"

namespace tempra {
namespace {

// One count-in tick; true when the count-in ended here and playback
// starts in this same call.
bool countInTick(PlayerRecord &record) {
    record.countInTicks += 1;
    // A ticksPerBeat of 0 has no beat boundaries: the count-in never ends.
    if (record.ticksPerBeat == 0 || record.countInTicks % record.ticksPerBeat != 0)
        return false;
    if (record.countInBeats > 1) {
        click(record.countInTicks);
        record.countInBeats = static_cast<uint8_t>(record.countInBeats - 1);
        return false;
    }
    record.countInBeats = 0;
    if (record.preRollTicks != 0) {
        // The end of the last beat, when a pre-roll follows: as under
        // PlayProc, nothing is played until the pre-roll is over.
        click(record.countInTicks);
        return false;
    }
    notify(TEMPRA_NOTIFY_PLAY_STARTS, 0);
    return true;
}

// One pre-roll tick; true when it was the last and playback starts in this call.
bool preRollTick(PlayerRecord &record) {
    record.preRollTicks -= 1;
    if (record.preRollTicks != 0)
        return false;
    notify(TEMPRA_NOTIFY_PLAY_STARTS, 0);
    return true;
}

} // namespace

void accuratePlayProc(uint32_t eventId, PlayerRecord *record) {
    if (!record)
        return;
    PlayerRecord &r = enter(record);
    if (r.holdPlayback)
        return;
    if (r.countInBeats != 0) {
        if (!countInTick(r))
            return;
    } else if (r.preRollTicks != 0 && !preRollTick(r)) {
        return;
    }

    PlayClock clock{PlayClock::PerTick};
    if (!tickWork(clock))
        return;
    if (r.resyncRequest) {
        // A failed change (no such event, no valid delay) keeps the old period.
        changeTimerEventDelay(eventId, delayFromTempoAndRes(r.tempo, r.resolution));
        r.resyncRequest = 0;
    }
}

void accurateMtcProc(PlayerRecord *record) {
    if (!record)
        return;
    enter(record);
    sendQuarterFrame();
}

} // namespace tempra
