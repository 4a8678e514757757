/*
 * click sounds one metronome click, as a MIDI note or a speaker tone, and arms a one-shot platform
 * timer of CLICK_MS. noteOffProc runs when that timer fires and ends the click. The timer's user
 * value tells it which kind of click sounded. It is the record's address for a MIDI click and 0
 * for a speaker tone, so noteOffProc either sends note-offs on the metronome port or silences the
 * speaker.
 */
#include "metronome.h"
#include "engine.h"
#include "platform.h"

namespace tempra {
namespace {

constexpr uint32_t CLICK_MS = TEMPRA_CLICK_MS;
constexpr uint32_t CLICK_RESOLUTION_MS = 50;
// Interval-timer divisors of the speaker click: about 349 Hz and 262 Hz.
constexpr uint32_t ACCENT_DIVISOR = 3416;
constexpr uint32_t CLICK_DIVISOR = 4560;
constexpr uint32_t STATUS_AND_NOTE = 0xFFFF; // the same note with velocity 0

void *metronomeOut(const PlayerRecord &record) { return record.outHandle[portIndex(record.metronomePort)]; }

} // namespace

void click(uint32_t position) {
    PlayerRecord &record = current();
    const uint32_t bar = static_cast<uint32_t>(record.ticksPerBeat) * record.beatsPerBar;
    // With ticksPerBeat 480 and beatsPerBar 4, a bar is 1920 ticks. So barOrigin + 3840 is
    // accented and barOrigin + 480 is not.
    const bool accent = bar != 0 && (position - record.barOrigin) % bar == 0;
    uintptr_t user = 0;
    if (record.metronomeMidi) {
        platform().midiOutShortMsg(metronomeOut(record), accent ? record.accentMessage : record.clickMessage);
        user = reinterpret_cast<uintptr_t>(&record);
    } else {
        platform().speakerTone(accent ? ACCENT_DIVISOR : CLICK_DIVISOR);
    }
    platform().timeSetEvent(CLICK_MS, CLICK_RESOLUTION_MS, user);
}

void noteOffProc(uint32_t id, uintptr_t user) {
    if (user) {
        const PlayerRecord &record = *reinterpret_cast<const PlayerRecord *>(user);
        // Masking with 0xFFFF keeps the status and note but zeroes the velocity. Both messages are
        // sent because which one sounded is not recorded.
        platform().midiOutShortMsg(metronomeOut(record), record.accentMessage & STATUS_AND_NOTE);
        platform().midiOutShortMsg(metronomeOut(record), record.clickMessage & STATUS_AND_NOTE);
    } else {
        platform().speakerSilence();
    }
    platform().timeKillEvent(id);
}

} // namespace tempra
