// MIDI message building: packed short messages and the GS and XG
// system-exclusive messages, with no output involved.
#pragma once
#include <cstdint>
#include "tonalis.h"

namespace tonalis {

constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kChannelPressure = 0xD0;
constexpr uint8_t kNrpnMsb = 99;
constexpr uint8_t kNrpnLsb = 98;
constexpr uint8_t kDataEntry = 6;
constexpr uint8_t kDataMask = 0x7F;   // MIDI data bytes carry 7 bits
constexpr int kDataBits = 7;

// A system-exclusive message, at most 11 bytes here.
struct SysEx {
    uint8_t bytes[16];
    uint8_t length;
};

// status | data1 << 8 | data2 << 16, each data byte reduced to 7 bits.
uint32_t shortMessage(uint8_t status, uint32_t data1, uint32_t data2);
// Bytes of a short message: 2 for program change and channel pressure, 3 otherwise.
int shortMessageLength(uint32_t message);

SysEx gmSystemOn();
SysEx gsReset();
SysEx xgSystemOn();
// F0 41 10 42 12 a1 a2 a3 d sum F7 with d = value & 0x7F.
SysEx gsDataSet(uint8_t a1, uint8_t a2, uint8_t a3, uint32_t value);
// F0 43 10 4C a1 a2 a3 d F7, or with two data bytes value >> 7, value & 0x7F.
SysEx xgParameterChange(uint8_t a1, uint8_t a2, uint8_t a3, uint32_t value, bool twoBytes);

// The effect messages of the record's standard. False when the block, the
// current type (XG) or the parameter has no message: outside the tables, or
// an XG slot without an address.
bool effectTypeMessage(const EditorRecord &record, int block, SysEx &message);
// index 0-15: type parameter; 16-21: XG block parameter.
bool effectParameterMessage(const EditorRecord &record, int block, int index, SysEx &message);

} // namespace tonalis
