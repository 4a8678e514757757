/*
 * Sends built messages through the platform and then tells the record's monitor and controller
 * callbacks. Short messages go straight out. A SysEx message goes through the single shared header
 * in the library state, which has to be taken back from the driver (waited for, then unprepared)
 * before its buffer is reused. A stuck flag makes later sends drop at once after one wait has run
 * out. The higher-level helpers turn controller rows, effect blocks and drum notes into
 * controller, NRPN and SysEx sends.
 */
#include "sender.h"
#include <atomic>
#include <cstring>
#include "effect_catalogue.h"
#include "library_state.h"
#include "tables.h"

namespace tonalis {
namespace {

// Block parameters that a block sends on XG: RETURN and PAN, plus ->REV on
// chorus and all six on variation.
constexpr int kXgSentBlockParams[kXgBlocks] = {2, 3, 6};

// The driver sets the header's flags on its own thread.
uint32_t headerFlags(MidiHeader &header) {
    // An acquire load on each poll makes the driver's flag writes visible, so the loop never
    // reuses a stale value.
    return std::atomic_ref<uint32_t>(header.flags).load(std::memory_order_acquire);
}

// Waits until the driver has given the shared header back and unprepares
// it. False when it is still busy after the wait limit (or at once, while
// an earlier wait has already run out): the new message is then dropped
// rather than written into a buffer the driver still reads.
bool takeHeader(LibraryState &s) {
    // s.sysex must be non-null; both callers check this first.
    MidiHeader &header = s.sysex->header;
    // A header that is not prepared is free to use: this covers the first send and any send after
    // an unprepare.
    if (!(headerFlags(header) & kHeaderPrepared))
        return true;
    // Only one full wait happens per stuck episode; while stuck, each call checks the done flag
    // once and gives up.
    if (!s.sysexStuck) {
        const uint32_t start = platform().timeGetTime();
        // Unsigned subtraction keeps the elapsed time right when the clock wraps: start 0xFFFFFF00
        // and now 0x100 give 0x200, which is 512 ms.
        while (!(headerFlags(header) & kHeaderDone) && platform().timeGetTime() - start < kSysExWaitLimitMs)
            platform().yield();
    }
    if (!(headerFlags(header) & kHeaderDone)) {
        s.sysexStuck = true;
        return false;
    }
    s.sysexStuck = false;
    // The header is unprepared on the output it was prepared on, which can differ from the output
    // of the record now sending.
    platform().midiOutUnprepareHeader(s.sysexOutput, &header);
    return true;
}

bool validChannel(uint8_t channel) { return channel < kChannels; }

} // namespace

void sendShortMessage(const EditorRecord &record, uint32_t message) {
    // With no output, neither the message nor the monitor callback goes out.
    if (!record.midiOut)
        return;
    platform().midiOutShortMsg(record.midiOut, message);
    if (record.monitorCallback)
        record.monitorCallback(TONALIS_MONITOR_SHORT, record.port, message);
}

void sendSysEx(const EditorRecord &record, const uint8_t *bytes, size_t length) {
    LibraryState &s = state();
    // takeHeader comes last, so its wait of up to the limit only happens when the message would
    // really be sent.
    if (!record.midiOut || !s.sysex || length > TONALIS_SYSEX_MAX || !takeHeader(s))
        return;
    MidiHeader &header = s.sysex->header;
    // The buffer is overwritten only after the driver has returned the header.
    std::memcpy(s.sysex->data, bytes, length);
    header.bufferLength = static_cast<uint32_t>(length);
    // Clearing the flags stops done or prepared bits from the last send carrying into this one.
    header.flags = 0;
    // When prepare fails, nothing is sent and sysexOutput keeps the previous output; the lines
    // after this block still run.
    if (platform().midiOutPrepareHeader(record.midiOut, &header) == 0) {
        s.sysexOutput = record.midiOut;
        if (platform().midiOutLongMsg(record.midiOut, &header) != 0)
            header.flags |= kHeaderDone; // the next send need not wait for it
    }
    // The port is stored sign-extended, so port -1 becomes 0xFFFFFFFF.
    header.user = static_cast<uint32_t>(static_cast<int32_t>(record.port));
    // The monitor gets the shared header's address as a 32-bit value, not a copy of the bytes.
    if (record.monitorCallback)
        record.monitorCallback(TONALIS_MONITOR_SYSEX, record.port,
                               static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&header)));
}

bool releaseSysEx() {
    LibraryState &s = state();
    if (!s.sysex)
        return true;
    s.sysexStuck = false; // one last full wait
    return takeHeader(s);
}

void sendSysEx(const EditorRecord &record, const SysEx &message) {
    sendSysEx(record, message.bytes, message.length);
}

void sendController(const EditorRecord &record, bool notify, uint32_t value, uint8_t number, uint8_t channel) {
    if (!record.midiOut || !validChannel(channel))
        return;
    sendShortMessage(record, shortMessage(kControlChange | channel, number, value));
    // The callback gets the value cut to 7 bits, the same value the message carries.
    if (notify && record.controllerCallback)
        record.controllerCallback(record.port, channel, TONALIS_CONTROLLER_CONTROLLER, number, value & kDataMask);
}

void sendControllerPair(const EditorRecord &record, uint32_t value, uint8_t lsbNumber, uint8_t msbNumber,
                        uint8_t channel) {
    // The MSB goes first: 300 sends 2 on msbNumber, then 44 on lsbNumber.
    sendController(record, true, value >> kDataBits, msbNumber, channel);
    sendController(record, true, value & kDataMask, lsbNumber, channel);
}

void sendNrpn(const EditorRecord &record, uint32_t value, uint8_t lsb, uint8_t msb, uint8_t channel) {
    if (!record.midiOut || !validChannel(channel))
        return;
    // The three controllers send no callbacks of their own; one NRPN callback follows. For msb 1,
    // lsb 8 and value 64, it reports number 1 << 7 | 8 = 136 and value 64 << 7 = 8192.
    sendController(record, false, msb, kNrpnMsb, channel);
    sendController(record, false, lsb, kNrpnLsb, channel);
    sendController(record, false, value, kDataEntry, channel);
    if (record.controllerCallback)
        record.controllerCallback(record.port, channel, TONALIS_CONTROLLER_NRPN,
                                  (msb & kDataMask) << kDataBits | (lsb & kDataMask),
                                  (value & kDataMask) << kDataBits);
}

void sendProgram(const EditorRecord &record, uint8_t channel) {
    if (!record.midiOut || !record.programs || !validChannel(channel))
        return;
    // The stored program is cut to 7 bits by shortMessage.
    const uint16_t program = record.programs[channel];
    sendShortMessage(record, shortMessage(kProgramChange | channel, program, 0));
    if (record.controllerCallback)
        record.controllerCallback(record.port, channel, TONALIS_CONTROLLER_PROGRAM, 0, program & kDataMask);
}

void sendNoteOn(const EditorRecord &record, uint8_t velocity, uint8_t note) {
    if (!record.midiOut || !validChannel(record.channel))
        return;
    // This calls the platform directly rather than sendShortMessage, so no monitor callback fires.
    platform().midiOutShortMsg(record.midiOut, shortMessage(kNoteOn | record.channel, note, velocity));
}

void sendRowValue(const EditorRecord &record, int row, uint8_t channel) {
    if (row < 0 || row >= kRows || !record.rows[row] || !validChannel(channel))
        return;
    const ControllerRowDef &def = rowDef(isXg(record), row);
    // The stored value is scaled before it is split: stored 3 with a multiplier of 128 would send
    // MSB 3 and LSB 0 as a pair.
    const uint32_t value = uint32_t{record.rows[row][channel]} * def.multiplier;
    switch (def.kind) {
    case RowKind::Controller:
        sendController(record, true, value, def.number, channel);
        break;
    case RowKind::ControllerPair:
        sendControllerPair(record, value, def.number, def.msbNumber, channel);
        break;
    case RowKind::Nrpn:
        sendNrpn(record, value, def.number, def.msbNumber, channel);
        break;
    }
}

void sendRow(const EditorRecord &record, int row) {
    const auto channel = static_cast<uint8_t>(record.channel);
    // The check is on record.channel itself, because the narrowed copy above could wrap into
    // range.
    if (record.channel >= kChannels || row < 0 || row >= kRows || !record.rows[row])
        return;
    sendRowValue(record, row, channel);
    // Bank rows are followed by a program change, since a bank select takes effect with the next
    // program change.
    if (row == TONALIS_ROW_BANK_LSB || row == TONALIS_ROW_BANK_MSB)
        sendProgram(record, channel);
}

void sendEffectType(const EditorRecord &record, int block) {
    SysEx message;
    if (effectTypeMessage(record, block, message))
        sendSysEx(record, message);
}

void sendEffectParameter(const EditorRecord &record, int block, int index) {
    // Each standard has its own mask. Bit n enables index n, so block parameters 16 to 21 use bits
    // 16 to 21.
    const uint32_t mask = isXg(record) ? record.xgSendMask : record.gsSendMask;
    constexpr int kMaskBits = 32;
    SysEx message;
    // The index >= 0 test comes first, so the shift never gets a negative count.
    if (index >= 0 && (mask >> (index % kMaskBits) & 1) && effectParameterMessage(record, block, index, message))
        sendSysEx(record, message);
}

void sendEffectBlock(const EditorRecord &record, int block) {
    const bool xg = isXg(record);
    const int count = typeParamCount(xg, block);
    // A block with no type parameters sends nothing, not even its type.
    if (count == 0)
        return;
    sendEffectType(record, block);
    for (int i = 0; i < count; ++i)
        sendEffectParameter(record, block, i);
    if (xg)
        for (int j = 0; j < kXgSentBlockParams[block]; ++j)
            sendEffectParameter(record, block, kEffectSlots + j);
}

void sendDrumNoteParameter(const EditorRecord &record, int parameter, int note, uint8_t channel) {
    const DrumData *drums = record.drumData;
    if (!drums || parameter < 0 || parameter >= kDrumParams || note < 0 || note >= kNotes || !validChannel(channel))
        return;
    const DrumNoteRecord &noteRecord = drums->note[channel][note];
    if (noteRecord.enabled)
        sendNrpn(record, noteRecord.value[parameter], static_cast<uint8_t>(note), kDrumNrpnMsb[parameter], channel);
}

} // namespace tonalis
