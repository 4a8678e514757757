#include "step_recorder.h"
#include "engine.h"
#include "record_buffer.h"

namespace tempra {
namespace {

void writeStepNote(PlayerRecord &record, uint32_t message) {
    if (record.followedTrack == NO_TRACK_FOLLOWED)
        return reserveNoteWords(record);
    uint32_t *event = roomFor(record, NOTE_UNITS);
    if (!event)
        return;
    event[0] = eventHeader(timeFromLoopStart(record), TEMPRA_EVENT_NOTE);
    event[1] = message;
    event[2] = record.stepLength;
    globals.heldKeys.fetch_add(1);
    notify(TEMPRA_NOTIFY_NOTE_RECORDED, record.recIndex);
    commit(record, NOTE_UNITS);
}

// A key released: when it was the last one held, the step is over.
void releaseStepKey(PlayerRecord &record) {
    if (record.followedTrack == NO_TRACK_FOLLOWED)
        return;
    // A release without a counted key (one pressed before recording
    // began) is ignored: counting it would take heldKeys below 0 and move
    // every later step at the wrong release.
    int32_t held = globals.heldKeys.load();
    do {
        if (held <= 0)
            return;
    } while (!globals.heldKeys.compare_exchange_weak(held, held - 1));
    if (held - 1 != 0)
        return;
    record.tick += record.stepLength;
    notify(TEMPRA_NOTIFY_POSITION, static_cast<uint32_t>(record.tick));
}

} // namespace

void recordStep(uint32_t message, bool live) {
    PlayerRecord &record = current();
    if (static_cast<uint32_t>(record.tick) >= record.loopEnd) {
        notify(TEMPRA_NOTIFY_PUNCH_OUT, 0);
        return;
    }
    if (isNoteOn(message))
        writeStepNote(record, message);
    else if (isNoteOff(message, live))
        releaseStepKey(record);
}

} // namespace tempra
