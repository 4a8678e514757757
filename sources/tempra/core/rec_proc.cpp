#include "rec_proc.h"
#include "engine.h"
#include "midi_header.h"
#include "platform.h"
#include "record_buffer.h"
#include "recorder.h"
#include "thru.h"

namespace tempra {
namespace {

constexpr uint32_t FIRST_STATUS = 0x80;
constexpr uint32_t FIRST_SYSTEM = 0xF0;
constexpr uint32_t FIRST_SYNC = 0xF1;
constexpr uint32_t MTC_QUARTER_FRAME = 0xF1;
constexpr uint32_t SONG_POSITION = 0xF2;
constexpr uint32_t CLOCK = 0xF8;
constexpr uint32_t START = 0xFA;
constexpr uint32_t CONTINUE = 0xFB;
constexpr uint32_t STOP = 0xFC;
constexpr uint32_t NOTE_MAP_DROP = 0x80; // bit 7 of a noteMap entry
constexpr uint32_t MAX_NOTE = 127;

// The syncFlags bit that lets a sync message through to syncOut; 0 = none.
uint32_t syncForwardBit(uint32_t status) {
    switch (status) {
    case MTC_QUARTER_FRAME:
        return TEMPRA_SYNC_MTC;
    case SONG_POSITION:
        return TEMPRA_SYNC_SONG_POSITION;
    case CLOCK:
    case START:
    case CONTINUE:
    case STOP:
        return TEMPRA_SYNC_CLOCK;
    default:
        return 0;
    }
}

void forwardSync(const PlayerRecord &record, uint32_t message) {
    if (record.syncOut && (record.syncFlags & syncForwardBit(message & 0xFF)))
        platform().midiOutShortMsg(record.syncOut, message);
    notify(TEMPRA_NOTIFY_SYNC_INPUT, message);
}

bool passesMasks(const PlayerRecord &record, uint32_t status) {
    return ((record.inputChannelMask >> (status & 0x0F)) & 1u) && ((record.inputTypeMask >> (status >> 4)) & 1u);
}

// Remaps the note (first data byte) of a message of kind 9 or below;
// false when the map drops it. A data byte past 127 has no map entry.
bool mapNote(const PlayerRecord &record, uint32_t &message) {
    const uint32_t note = (message >> 8) & 0xFF;
    if (!record.noteMapOn || kindOf(message) > TEMPRA_EVENT_NOTE || note > MAX_NOTE)
        return true;
    const uint32_t mapped = record.noteMap[note];
    if (mapped & NOTE_MAP_DROP)
        return false;
    message = (message & ~0xFF00u) | (mapped << 8);
    return true;
}

// recordBusy for the channel-message work: QueueMidiMessage stays off the
// send queue while thru may write it.
class RecordBusy {
public:
    RecordBusy() { globals.recordBusy.store(1); }
    ~RecordBusy() { globals.recordBusy.store(0); }
    RecordBusy(const RecordBusy &) = delete;
    RecordBusy &operator=(const RecordBusy &) = delete;
};

void shortMessagePath(void *input, uint32_t message, bool live) {
    PlayerRecord &record = current();
    const uint32_t status = message & 0xFF;
    // A driver delivers whole messages: from an input, a first byte below
    // 0x80 is no message at all. The host's own may carry kinds 0-7.
    if (live && status < FIRST_STATUS)
        return;
    if (record.inputFilter && record.inputFilter(message))
        return;
    if (status >= FIRST_SYNC && record.syncIn && input == record.syncIn)
        return forwardSync(record, message);
    if (!passesMasks(record, status))
        return;
    // System messages from other inputs have no event of their own in the
    // stream and no channel to take for thru.
    if (status >= FIRST_SYSTEM)
        return;
    RecordBusy busy;
    if (!mapNote(record, message))
        return;
    if (record.recBuffer)
        recordShortMessage(message, live);
    if (record.thruOn && live)
        thru(message);
}

} // namespace

void recProc(void *input, uint32_t inputMessage, PlayerRecord *record, uintptr_t parameter1, uint32_t parameter2) {
    if (!record)
        return;
    enter(record);
    switch (inputMessage) {
    case INPUT_OPEN:
        globals.heldKeys.store(0);
        break;
    case INPUT_DATA:
        shortMessagePath(input, static_cast<uint32_t>(parameter1), parameter2 != TEMPRA_INJECTED);
        break;
    case INPUT_LONG_DATA:
        if (record->recBuffer && parameter1)
            recordSysex(*reinterpret_cast<const MidiHeader *>(parameter1));
        break;
    default:
        break;
    }
}

} // namespace tempra
