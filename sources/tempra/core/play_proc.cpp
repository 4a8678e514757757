/*
 * Runs the coarse play loop. Each playProc call sets a limit of songMs + msPerCall, then calls
 * step until songMs reaches the limit or a step ends the call. Each step adds STEP_MS to songMs. A
 * step first handles a resync request and the periodic status code, then serves the count-in, then
 * the pre-roll. Only after both does it send time code and play at most one tick through tickWork,
 * and only when targetTick is ahead of tick. Count-in and pre-roll advance only when the target
 * tick changes, which globals.lastTarget tracks. playBusy is 1 while the loop runs.
 */
#include "play_proc.h"
#include "engine.h"
#include "metronome.h"
#include "tick_work.h"
#include "time_code.h"
#include "time_math.h"

namespace tempra {
namespace {

constexpr uint32_t STEP_MS = TEMPRA_STEP_MS;
constexpr uint16_t STATUS_STEPS = 20; // code 19 every 20 steps: 100 ms of song time

enum class Step { Next, EndCall };

Step nextStep(PlayerRecord &record) {
    record.songMs += STEP_MS;
    return Step::Next;
}

// Count-in and pre-roll are over: the clock restarts at `tick`, code 22,
// and the song's first tick is played by the next call.
Step startPlaying() {
    msFromTick();
    notify(TEMPRA_NOTIFY_PLAY_STARTS, 0);
    return Step::EndCall;
}

Step countInStep(PlayerRecord &record, int32_t target) {
    // Several 5-ms steps can share one target; a count-in tick is counted only when the target has
    // moved.
    if (target != globals.lastTarget.load(std::memory_order_relaxed)) {
        record.countInTicks += 1;
        // With ticksPerBeat 480, the beat count drops at countInTicks 480, 960 and so on. A click
        // sounds only while beats remain; the last beat's click comes from the pre-roll branch
        // below.
        if (record.ticksPerBeat != 0 && record.countInTicks % record.ticksPerBeat == 0) {
            record.countInBeats = static_cast<uint8_t>(record.countInBeats - 1);
            if (record.countInBeats)
                click(record.countInTicks);
        }
    }
    globals.lastTarget.store(target, std::memory_order_relaxed);
    if (record.countInBeats)
        return nextStep(record);
    if (record.preRollTicks == 0)
        return startPlaying();
    click(record.countInTicks); // the end of the last beat, when a pre-roll follows
    return nextStep(record);
}

Step preRollStep(PlayerRecord &record, int32_t target) {
    // The same target as the last step uses up no pre-roll tick.
    if (target == globals.lastTarget.load(std::memory_order_relaxed))
        return nextStep(record);
    record.preRollTicks -= 1;
    if (record.preRollTicks == 0)
        return startPlaying();
    globals.lastTarget.store(target, std::memory_order_relaxed);
    return nextStep(record);
}

Step step(PlayClock &clock) {
    PlayerRecord &record = current();
    // A resync restarts the coarse clock and restarts the status countdown at 20.
    if (record.resyncRequest) {
        restartCoarseClock(clock);
        record.resyncRequest = 0;
        record.statusCountdown = STATUS_STEPS;
    }
    const int32_t target = targetTick(record);
    if (record.statusCountdown == 0) {
        notify(TEMPRA_NOTIFY_STATUS, record.chainIndex);
        record.statusCountdown = STATUS_STEPS;
    }
    if (record.countInBeats)
        return countInStep(record, target);
    if (record.preRollTicks)
        return preRollStep(record, target);

    if (record.syncOut && (record.syncFlags & TEMPRA_SYNC_MTC))
        sendQuarterFrame();
    // When tickWork returns false, the call ends without advancing songMs or the status countdown.
    if (target > record.tick && !tickWork(clock))
        return Step::EndCall;
    // Only playing steps count down; when the countdown reaches 0, the next step posts code 19.
    record.statusCountdown = static_cast<uint16_t>(record.statusCountdown - 1);
    return nextStep(record);
}

} // namespace

void playProc(PlayerRecord *record) {
    if (!record)
        return;
    enter(record);
    if (record->holdPlayback)
        return;
    globals.playBusy.store(1);
    // The limit is fixed at entry, so one call covers msPerCall of song time, rounded up to whole
    // steps.
    PlayClock clock{PlayClock::Coarse, record->songMs + record->msPerCall};
    while (current().songMs < clock.limit && step(clock) == Step::Next) {
    }
    globals.playBusy.store(0);
}

} // namespace tempra
