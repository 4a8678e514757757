// The controller rows, the drum parameters and the XG effect address map.
#pragma once
#include <cstdint>
#include <string>
#include "tonalis.h"

namespace tonalis {

constexpr int kChannels = TONALIS_CHANNELS;
constexpr int kNotes = TONALIS_NOTES;
constexpr int kRows = TONALIS_ROWS;
constexpr int kDrumParams = TONALIS_DRUM_PARAMETERS;
constexpr int kDrumChannelIndex = 9; // channel 10, the XG drum channel by default

enum class RowKind : uint8_t { Controller, ControllerPair, Nrpn };

// The names shown for some values of a row or a drum parameter; null for a
// value shown as its number.
using ValueNames = const char *(*)(int index);

// One controller row of one standard.
struct ControllerRowDef {
    RowKind kind;
    uint8_t msbNumber;       // MSB controller of a pair, or the NRPN MSB
    uint8_t number;          // the controller, or the NRPN LSB
    uint16_t valueTextId;    // dialog control showing the value
    uint16_t minimum;
    uint16_t maximum;
    int16_t displayOffset;   // added to the value for display
    uint16_t multiplier;     // applied to the stored value before sending
    uint16_t defaultValue;
    uint32_t enabled;
    ValueNames valueNames;   // indexed by value + displayOffset
};

const ControllerRowDef &rowDef(bool xg, int row);
// The value a row takes by default on a channel: the row's default, and on
// XG 127 for the bank MSB of channel 10.
uint16_t rowDefault(bool xg, int row, int channel);
// "%i" of value + displayOffset, or the row's name for it.
std::string rowValueText(bool xg, int row, int value);

// One drum parameter of one standard; the range is sent to the knob as one
// 32-bit value (minimum low, maximum high).
struct DrumParamDef {
    const char *label;
    uint16_t minimum;
    uint16_t maximum;
    int16_t displayOffset;
    uint32_t enabled;
    ValueNames valueNames;   // indexed by value + displayOffset
};

const DrumParamDef &drumParamDef(bool xg, int parameter);
// NRPN MSB of each drum parameter; the NRPN LSB is the note.
extern const uint8_t kDrumNrpnMsb[kDrumParams];
extern const DrumNoteRecord kDefaultDrumNote;
std::string drumValueText(bool xg, int parameter, int value);

// Where an XG effect parameter lives: the low address byte under 02 01.
struct XgAddress {
    bool present;   // false: the slot has no address and is never sent
    uint8_t low;
    bool twoBytes;  // the value is sent as two data bytes (MSB, LSB)
};
// index 0-15 type parameters, 16-21 block parameters; absent outside.
XgAddress xgAddress(int block, int index);

} // namespace tonalis
