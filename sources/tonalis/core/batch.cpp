/*
 * Turns an editor record's controller rows, effect blocks and drum notes into MIDI messages. The
 * build functions fill the record's out buffer (outCount, outLength, outData) for the caller, with
 * up to four short messages or one SysEx. The send functions transmit through the sender instead.
 * arg1 and arg2 select the row, parameter, block or note, and arg1 of -1 selects a whole effect
 * type. sendAll resets the device and replays every stored value, while resetDefaults only
 * rewrites the stored values.
 */
#include "batch.h"
#include <cstring>
#include "effect_catalogue.h"
#include "library_state.h"
#include "messages.h"
#include "sender.h"
#include "tables.h"

namespace tonalis {
namespace {

// Default type positions for the XG blocks; GS blocks always default to position 0.
constexpr uint16_t kXgDefaultTypes[kXgBlocks] = {1, 1, 9}; // HALL1, CHORUS1, DELAY L,C,R
constexpr int kOutMessages = 4;
// The arg1 value that asks for the whole effect-type message instead of a single parameter.
constexpr int16_t kWholeTypeMessage = -1;

int blockCount(bool xg) { return xg ? kXgBlocks : kGsBlocks; }

// Runs at the start of every build, so no message left from an earlier call survives an early
// return.
void clearOut(EditorRecord &record) {
    record.outCount = 0;
    std::memset(record.outLength, 0, sizeof record.outLength);
    std::memset(&record.outData, 0, sizeof record.outData);
}

// The buffer holds at most four messages; further ones are dropped silently.
void addShort(EditorRecord &record, uint32_t message) {
    if (record.outCount >= kOutMessages)
        return;
    record.outLength[record.outCount] = static_cast<int16_t>(shortMessageLength(message));
    record.outData.message[record.outCount] = message;
    ++record.outCount;
}

// Replaces any short messages with this single SysEx, copying message.length bytes.
void setSysEx(EditorRecord &record, const SysEx &message) {
    record.outCount = 1;
    record.outLength[0] = message.length;
    std::memcpy(record.outData.bytes, message.bytes, message.length);
}

// The slot definition that names parameter `index` of a block, or null.
const EffectParamDef *parameterDef(const EditorRecord &record, int block, int index) {
    // Indices below kEffectSlots name a slot of the block's current type. On XG only, the next
    // kBlockSlots indices name block-wide parameters, so on XG index kEffectSlots + 1 maps to
    // kXgBlockParams[block][1].
    const bool xg = isXg(record);
    if (!record.effectData || block < 0 || block >= blockCount(xg) || index < 0)
        return nullptr;
    if (index < kEffectSlots) {
        const EffectParamDef *defs = typeParamDefs(xg, block, record.effectData->type[block]);
        return defs ? &defs[index] : nullptr;
    }
    if (xg && index < kEffectSlots + kBlockSlots)
        return &kXgBlockParams[block][index - kEffectSlots];
    return nullptr;
}

bool validBlock(const EditorRecord &record, int block) { return block >= 0 && block < blockCount(isXg(record)); }

} // namespace

// block indexes kXgDefaultTypes without a check, so on XG it must be below kXgBlocks.
uint16_t defaultTypePosition(bool xg, int block) { return xg ? kXgDefaultTypes[block] : 0; }

// Block-wide parameters come from the XG table whatever the mode. Type slots are set to 0 when the
// type has no definitions.
void resetEffectBlock(EffectData &effects, bool xg, int block) {
    effects.type[block] = defaultTypePosition(xg, block);
    const EffectParamDef *defs = typeParamDefs(xg, block, effects.type[block]);
    for (int i = 0; i < kEffectSlots; ++i)
        effects.typeParameter[block][i] = defs ? defs[i].defaultValue : 0;
    for (int j = 0; j < kBlockSlots; ++j)
        effects.blockParameter[block][j] = kXgBlockParams[block][j].defaultValue;
}

// Sends a GM-on, waits, then sends XG-on or a GS reset and waits again, all before any setting.
// The effects, rows, program changes and drum parameters then follow the resets.
void sendAll(const EditorRecord &record) {
    if (!record.midiOut)
        return;
    const bool xg = isXg(record);
    sendSysEx(record, gmSystemOn());
    platform().sleep(kGmResetWaitMs);
    sendSysEx(record, xg ? xgSystemOn() : gsReset());
    platform().sleep(kStandardResetWaitMs);
    for (int block = 0; block < blockCount(xg); ++block)
        sendEffectBlock(record, block);
    for (int row = 0; row < kRows; ++row) {
        for (uint8_t channel = 0; channel < kChannels; ++channel)
            sendRowValue(record, row, channel);
        // Program changes go out right after the bank-MSB row, once for each channel.
        if (row == TONALIS_ROW_BANK_MSB)
            for (uint8_t channel = 0; channel < kChannels; ++channel)
                sendProgram(record, channel);
    }
    // Drum parameters are sent only for channels flagged as drum channels, covering every note and
    // every parameter.
    if (const DrumData *drums = record.drumData)
        for (uint8_t channel = 0; channel < kChannels; ++channel)
            if (drums->drumChannel[channel])
                for (int note = 0; note < kNotes; ++note)
                    for (int parameter = 0; parameter < kDrumParams; ++parameter)
                        sendDrumNoteParameter(record, parameter, note, channel);
}

// Only rows with storage are reset. All kXgBlocks effect blocks are reset even in GS mode.
void resetDefaults(const EditorRecord &record) {
    const bool xg = isXg(record);
    for (int row = 0; row < kRows; ++row)
        if (uint16_t *values = record.rows[row])
            for (int channel = 0; channel < kChannels; ++channel)
                values[channel] = rowDefault(xg, row, channel);
    if (EffectData *effects = record.effectData)
        for (int block = 0; block < kXgBlocks; ++block)
            resetEffectBlock(*effects, xg, block);
    if (DrumData *drums = record.drumData)
        for (auto &channelNotes : drums->note)
            for (DrumNoteRecord &note : channelNotes)
                note = kDefaultDrumNote;
}

// arg1 is the row. The stored value is multiplied by the row's multiplier before it is sent. A
// controller pair splits the value into low data bits for number and high bits for msbNumber.
void buildControllerMessages(EditorRecord &record) {
    clearOut(record);
    const int row = record.arg1;
    if (row < 0 || row >= kRows || !record.rows[row] || record.channel >= kChannels)
        return;
    const ControllerRowDef &def = rowDef(isXg(record), row);
    const uint8_t status = kControlChange | record.channel;
    const uint32_t value = uint32_t{record.rows[row][record.channel]} * def.multiplier;
    switch (def.kind) {
    case RowKind::Controller:
        addShort(record, shortMessage(status, def.number, value));
        break;
    case RowKind::ControllerPair:
        addShort(record, shortMessage(status, def.number, value & kDataMask));
        addShort(record, shortMessage(status, def.msbNumber, value >> kDataBits));
        break;
    // Selects the NRPN by LSB, then MSB, then sends the value as data entry: three messages.
    case RowKind::Nrpn:
        addShort(record, shortMessage(status, kNrpnLsb, def.number));
        addShort(record, shortMessage(status, kNrpnMsb, def.msbNumber));
        addShort(record, shortMessage(status, kDataEntry, value));
        break;
    }
    // A bank change is followed by the channel's program change; at most three messages come
    // before it, so it fits in the fourth slot.
    if ((row == TONALIS_ROW_BANK_LSB || row == TONALIS_ROW_BANK_MSB) && record.programs)
        addShort(record, shortMessage(kProgramChange | record.channel, record.programs[record.channel], 0));
}

// arg2 is the block. A parameter message is built only when its slot has a non-empty name, so
// unnamed slots produce nothing.
void buildEffectMessage(EditorRecord &record) {
    clearOut(record);
    const int block = record.arg2;
    SysEx message;
    if (record.arg1 == kWholeTypeMessage) {
        if (validBlock(record, block) && effectTypeMessage(record, block, message))
            setSysEx(record, message);
        return;
    }
    const EffectParamDef *def = parameterDef(record, block, record.arg1);
    if (def && def->name[0] != '\0' && effectParameterMessage(record, block, record.arg1, message))
        setSysEx(record, message);
}

// arg1 is the drum parameter and arg2 the note. Disabled notes produce nothing. Otherwise three
// NRPN messages carry the note as the LSB and the parameter's code as the MSB.
void buildDrumMessage(EditorRecord &record) {
    clearOut(record);
    const int parameter = record.arg1;
    const int note = record.arg2;
    const DrumData *drums = record.drumData;
    if (!drums || parameter < 0 || parameter >= kDrumParams || note < 0 || note >= kNotes ||
        record.channel >= kChannels)
        return;
    const DrumNoteRecord &noteRecord = drums->note[record.channel][note];
    if (!noteRecord.enabled)
        return;
    const uint8_t status = kControlChange | record.channel;
    addShort(record, shortMessage(status, kNrpnLsb, note));
    addShort(record, shortMessage(status, kNrpnMsb, kDrumNrpnMsb[parameter]));
    addShort(record, shortMessage(status, kDataEntry, noteRecord.value[parameter]));
}

// Checks only the block; unlike buildEffectMessage, this does not check the slot name.
void sendEffect(const EditorRecord &record) {
    if (!validBlock(record, record.arg2))
        return;
    if (record.arg1 == kWholeTypeMessage)
        sendEffectType(record, record.arg2);
    else
        sendEffectParameter(record, record.arg2, record.arg1);
}

// Only the channel is checked here; arg1 and arg2 are passed on unchanged.
void sendDrumParameter(const EditorRecord &record) {
    if (record.channel < kChannels)
        sendDrumNoteParameter(record, record.arg1, record.arg2, static_cast<uint8_t>(record.channel));
}

// arg2 chooses the list and arg1 is the type code. The list ends at the first entry with an empty
// name, and foundIndex stays -1 when no entry matches.
void findEffectType(EditorRecord &record) {
    const EffectTypeDef *list = xgTypeList(record.arg2);
    record.foundIndex = -1;
    for (int position = 0; list[position].name[0] != '\0'; ++position) {
        if (list[position].code == static_cast<uint16_t>(record.arg1)) {
            record.foundIndex = position;
            return;
        }
    }
}

// Rewrites only the current type's typeParamCount slots and leaves the rest as they were, unlike
// resetEffectBlock, which writes all kEffectSlots.
void applyTypeDefaults(const EditorRecord &record, int block) {
    EffectData *effects = record.effectData;
    const bool xg = isXg(record);
    if (!effects || !validBlock(record, block))
        return;
    const EffectParamDef *defs = typeParamDefs(xg, block, effects->type[block]);
    if (!defs)
        return;
    for (int i = 0; i < typeParamCount(xg, block); ++i)
        effects->typeParameter[block][i] = defs[i].defaultValue;
}

} // namespace tonalis
