#include "recorder.h"
#include <algorithm>
#include <cstring>
#include "engine.h"
#include "events.h"
#include "record_buffer.h"
#include "step_recorder.h"

namespace tempra {
namespace {

constexpr uint32_t NOTE_MATCH = 0xFF0F; // channel and note of a note message

bool cycleRecording(const PlayerRecord &record) { return (record.recordMode & TEMPRA_RECORD_CYCLE) != 0; }

// The first free open-note entry, or nullptr when all 32 are taken.
uint32_t *freeOpenNote(PlayerRecord &record) {
    for (uint32_t &entry : record.openNotes) {
        if (entry == 0)
            return &entry;
    }
    return nullptr;
}

// A realtime note-on: written with its (quantized) time and, in place of
// the duration, its unquantized start until the note-off comes.
void startRecordedNote(PlayerRecord &record, uint32_t message) {
    const uint32_t start = recordTime(record);
    const uint32_t time =
        (record.recordMode & TEMPRA_RECORD_QUANTIZE) ? streamTime(quantize(start, record.stepLength)) : start;
    if (record.followedTrack == NO_TRACK_FOLLOWED)
        return reserveNoteWords(record);
    uint32_t *entry = freeOpenNote(record);
    uint32_t *event = roomFor(record, NOTE_UNITS);
    if (!entry || !event)
        return;
    event[0] = eventHeader(time, TEMPRA_EVENT_NOTE);
    event[1] = message;
    event[2] = start;
    *entry = record.recIndex + 1u;
    commit(record, NOTE_UNITS);
}

// The note event an open-note entry points at, when it is one: a kind-9
// event inside what was recorded. An entry left from before the buffer was
// restarted points at nothing of the kind and is freed.
uint32_t *openNoteEvent(PlayerRecord &record, uint32_t &entry) {
    const uint64_t index = uint64_t{entry} - 1;
    if (index + NOTE_UNITS <= record.recIndex) {
        uint32_t *event = record.recBuffer + index;
        if (eventKind(event) == TEMPRA_EVENT_NOTE)
            return event;
    }
    entry = 0;
    return nullptr;
}

// The held duration of a note from `start` to `end`. In cycle recording an
// end before the start means the loop wrapped meanwhile: the note lasted
// into the next pass. Never below 1.
uint32_t heldDuration(const PlayerRecord &record, uint32_t start, uint32_t end) {
    int64_t duration = int64_t{end} - start;
    if (duration < 0 && cycleRecording(record))
        duration += int64_t{record.loopEnd} - record.loopStart;
    return static_cast<uint32_t>(std::max<int64_t>(duration, 1));
}

void closeNote(PlayerRecord &record, uint32_t noteOff) {
    const uint32_t time = recordTime(record);
    const uint32_t floor =
        cycleRecording(record) ? 1u : streamTime(int64_t{static_cast<int32_t>(record.loopStart)} + 2);
    const uint32_t end = std::max(time, floor);
    for (uint32_t &entry : record.openNotes) {
        if (entry == 0)
            continue;
        uint32_t *event = openNoteEvent(record, entry);
        if (!event || ((event[1] ^ noteOff) & NOTE_MATCH) != 0)
            continue;
        event[2] = heldDuration(record, event[2], end);
        const uint32_t index = entry - 1;
        entry = 0;
        notify(TEMPRA_NOTIFY_NOTE_RECORDED, index);
        return;
    }
}

void recordRealtime(PlayerRecord &record, uint32_t message, bool live) {
    if (isNoteOn(message))
        return startRecordedNote(record, message);
    if (isNoteOff(message, live))
        return closeNote(record, message);
    // A message of a kind the stream has no 8-byte event for (host events
    // of 16 bytes, unknown kinds, system messages) is not recorded.
    const uint32_t kind = kindOf(message);
    const uint32_t probe[2] = {eventHeader(0, kind), 0};
    uint32_t *event = roomFor(record, SHORT_UNITS);
    if (!event || eventUnits(probe) != SHORT_UNITS)
        return;
    event[0] = eventHeader(recordTime(record), kind);
    event[1] = message;
    commit(record, SHORT_UNITS);
}

// A new pass (punch-in) outside cycle recording overwrites the buffer from
// its start; the notes still open belong to the old pass.
void restartAfterPunchIn(PlayerRecord &record) {
    if (cycleRecording(record) || !globals.punchPending.exchange(0))
        return;
    record.recIndex = 0;
    std::fill(std::begin(record.openNotes), std::end(record.openNotes), 0u);
    notify(TEMPRA_NOTIFY_BUFFER_RESTART, 0);
}

// Bytes of data in an input header: in one the input service has returned
// (done), what it received, never more than the buffer; in one the host
// hands in itself, its buffer length.
uint32_t dataBytes(const MidiHeader &header) {
    if (header.flags & MIDI_HEADER_DONE)
        return std::min(header.bytesRecorded, header.bufferLength);
    return header.bufferLength;
}

} // namespace

uint32_t recordTime(const PlayerRecord &record) {
    if (cycleRecording(record))
        return streamTime(int64_t{record.tick} - static_cast<int32_t>(record.loopStart) + 1);
    return timeFromLoopStart(record);
}

uint32_t quantize(uint32_t time, uint32_t grid) {
    if (grid == 0)
        return time;
    uint32_t steps = time / grid;
    // Halves round up; on an odd grid the nearer step wins.
    if (2 * uint64_t{time % grid} >= grid)
        steps += 1;
    return steps * grid;
}

void recordShortMessage(uint32_t message, bool live) {
    PlayerRecord &record = current();
    if (record.recordMode & TEMPRA_RECORD_STEP) {
        if (record.recIndex == 0 && record.recIndex < record.recCapacity && !cycleRecording(record))
            notify(TEMPRA_NOTIFY_BUFFER_RESTART, 0);
        return recordStep(message, live);
    }
    restartAfterPunchIn(record);
    recordRealtime(record, message, live);
}

void recordSysex(const MidiHeader &header) {
    PlayerRecord &record = current();
    const uint32_t length = dataBytes(header);
    if (length == 0 || length >= TEMPRA_SYSEX_BUFFER || !header.data)
        return;
    const uint32_t units = TEMPRA_SYSEX_EVENT_SIZE(length) / 4;
    uint32_t *event = roomFor(record, units);
    if (!event)
        return;
    event[0] = eventHeader(recordTime(record), TEMPRA_EVENT_SYSEX);
    event[1] = length | (portIndex(header.user) << 16);
    std::fill(event + 2, event + units, 0u); // the last unit's spare bytes
    std::memcpy(event + 2, header.data, length);
    commit(record, units);
}

} // namespace tempra
