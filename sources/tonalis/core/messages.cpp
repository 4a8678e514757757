/*
 * Builds MIDI messages as values and sends nothing. Short messages are packed into one word. The
 * GM, GS and XG system-exclusive messages are fixed byte layouts: GS data sets end with a
 * checksum, and XG parameter changes carry one or two data bytes. The effect functions read the
 * record's effect data and the effect tables to pick an address and a value, and return false
 * instead of building a message when there is none.
 */
#include "messages.h"
#include <initializer_list>
#include "effect_catalogue.h"
#include "library_state.h"
#include "tables.h"

namespace tonalis {
namespace {

constexpr uint8_t kSysExStart = 0xF0;
constexpr uint8_t kSysExEnd = 0xF7;
constexpr uint8_t kRolandId = 0x41;
constexpr uint8_t kGsDevice = 0x10;
constexpr uint8_t kGsModel = 0x42;
constexpr uint8_t kGsDataSetCommand = 0x12;
constexpr uint8_t kYamahaId = 0x43;
constexpr uint8_t kXgParameterChangeDevice = 0x10;
constexpr uint8_t kXgModel = 0x4C;
constexpr int kChecksumModulus = 128;

// GS effect addresses: 40 01 (30 + 8 * block) is the type, the parameters follow.
constexpr uint8_t kGsEffectHigh = 0x40;
constexpr uint8_t kGsEffectMiddle = 0x01;
constexpr uint8_t kGsTypeBase = 0x30;
constexpr uint8_t kGsBlockStride = 8;
// XG effect addresses: 02 01 (32 * block) is the type.
constexpr uint8_t kXgEffectHigh = 0x02;
constexpr uint8_t kXgEffectMiddle = 0x01;
constexpr uint8_t kXgBlockStride = 0x20;

// length counts the bytes given; every caller here passes at most 11, which fits the 16-byte
// buffer.
SysEx sysEx(std::initializer_list<uint8_t> bytes) {
    SysEx message{};
    for (uint8_t byte : bytes)
        message.bytes[message.length++] = byte;
    return message;
}

// The two-data-byte XG parameter change.
SysEx xgMessage(uint8_t a1, uint8_t a2, uint8_t a3, uint32_t data1, uint32_t data2) {
    // Both data bytes are cut to 7 bits, so a value above 16383 sent this way loses its high bits.
    return sysEx({kSysExStart, kYamahaId, kXgParameterChangeDevice, kXgModel, a1, a2, a3,
                  static_cast<uint8_t>(data1 & kDataMask), static_cast<uint8_t>(data2 & kDataMask), kSysExEnd});
}

} // namespace

uint32_t shortMessage(uint8_t status, uint32_t data1, uint32_t data2) {
    // The status is not masked: shortMessage(0xB3, 7, 100) gives 0xB3 | 0x07 << 8 | 0x64 << 16 =
    // 0x6407B3.
    return status | (data1 & kDataMask) << 8 | (data2 & kDataMask) << 16;
}

int shortMessageLength(uint32_t message) {
    // The channel nibble is dropped first, so 0xC5 counts as a program change and gives 2.
    const uint8_t kind = message & 0xF0;
    return kind == kProgramChange || kind == kChannelPressure ? 2 : 3;
}

SysEx gmSystemOn() { return sysEx({kSysExStart, 0x7E, 0x7F, 0x09, 0x01, kSysExEnd}); }

SysEx gsReset() { return gsDataSet(0x40, 0x00, 0x7F, 0x00); }

SysEx xgSystemOn() { return xgParameterChange(0x00, 0x00, 0x7E, 0x00, false); }

SysEx gsDataSet(uint8_t a1, uint8_t a2, uint8_t a3, uint32_t value) {
    const uint8_t data = value & kDataMask;
    // sum brings a1 + a2 + a3 + data + sum to a multiple of 128, and the outer % turns 128 into 0.
    // For gsReset, 0x40 + 0x00 + 0x7F + 0x00 = 191, 191 % 128 = 63, and 128 - 63 = 65 = 0x41.
    const uint8_t sum = (kChecksumModulus - (a1 + a2 + a3 + data) % kChecksumModulus) % kChecksumModulus;
    return sysEx({kSysExStart, kRolandId, kGsDevice, kGsModel, kGsDataSetCommand, a1, a2, a3, data, sum,
                  kSysExEnd});
}

SysEx xgParameterChange(uint8_t a1, uint8_t a2, uint8_t a3, uint32_t value, bool twoBytes) {
    // The first data byte is value >> 7 and the second is the low 7 bits: 300 = 2 * 128 + 44 goes
    // out as 02, 2C.
    if (twoBytes)
        return xgMessage(a1, a2, a3, value >> kDataBits, value);
    return sysEx({kSysExStart, kYamahaId, kXgParameterChangeDevice, kXgModel, a1, a2, a3,
                  static_cast<uint8_t>(value & kDataMask), kSysExEnd});
}

bool effectTypeMessage(const EditorRecord &record, int block, SysEx &message) {
    // A block with no type parameters gets no type message on either standard.
    if (!record.effectData || typeParamCount(isXg(record), block) == 0)
        return false;
    const uint16_t position = record.effectData->type[block];
    if (!isXg(record)) {
        // The GS type address is 0x30 + 8 * block, so block 1 uses 40 01 38. The stored position
        // is masked to 7 bits in gsDataSet.
        message = gsDataSet(kGsEffectHigh, kGsEffectMiddle, kGsTypeBase + kGsBlockStride * block, position);
        return true;
    }
    // An XG type is looked up by its stored position, and a position with no table entry gives
    // false. A code of 0x0203 would go out as 02, 03.
    const EffectTypeDef *type = xgType(block, position);
    if (!type)
        return false;
    // The type travels as its MSB and LSB bytes, not as a 14-bit value.
    message = xgMessage(kXgEffectHigh, kXgEffectMiddle, kXgBlockStride * block, type->code >> 8, type->code);
    return true;
}

bool effectParameterMessage(const EditorRecord &record, int block, int index, SysEx &message) {
    const EffectData *effects = record.effectData;
    if (!effects || index < 0)
        return false;
    if (!isXg(record)) {
        // GS has only type parameters, so any index at or past the block's count is rejected.
        if (index >= typeParamCount(false, block))
            return false;
        // Parameters follow the type address: block 0 index 0 is 0x31, and block 1 index 2 is 0x30
        // + 1 + 8 + 2 = 0x3B.
        message = gsDataSet(kGsEffectHigh, kGsEffectMiddle, kGsTypeBase + 1 + kGsBlockStride * block + index,
                            effects->typeParameter[block][index]);
        return true;
    }
    // Only the low address byte comes from the table; the high and middle bytes are fixed.
    const XgAddress address = xgAddress(block, index);
    if (!address.present)
        return false;
    // Indexes from kEffectSlots upward read the block parameters, so kEffectSlots + 1 reads
    // blockParameter[block][1].
    const uint16_t value = index < kEffectSlots ? effects->typeParameter[block][index]
                                                : effects->blockParameter[block][index - kEffectSlots];
    message = xgParameterChange(kXgEffectHigh, kXgEffectMiddle, address.low, value, address.twoBytes);
    return true;
}

} // namespace tonalis
