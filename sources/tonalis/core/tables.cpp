// The controller rows, the drum parameters and the XG effect address map.
#include "tables.h"
#include <array>
#include "effect_catalogue.h"

namespace tonalis {
namespace {

// Controller and NRPN numbers of the rows.
constexpr uint8_t kBankSelectMsb = 0;
// Controller numbers of the controller rows. The part NRPN rows instead use kPartNrpnMsb with
// their own LSB.
constexpr uint8_t kPortamentoTime = 5;
constexpr uint8_t kBankSelectLsb = 32;
constexpr uint8_t kPortamentoSwitch = 65;
constexpr uint8_t kReverbSend = 91;
constexpr uint8_t kChorusSend = 93;
constexpr uint8_t kVariationSend = 94;
constexpr uint8_t kPartNrpnMsb = 1; // NRPN MSB of the part parameters
// The portamento switch row ranges over 0-1, and this multiplier turns 1 into 64 when sent.
constexpr uint16_t kSwitchOnValue = 64;
// Rows and drum parameters with this offset show 64 as 0, 0 as -64 and 127 as 63.
constexpr int16_t kCentred = -64;   // display offset of the centred rows

// Returns null for every other value, so namedValueText shows the number.
const char *gsBankMsbName(int value) {
    switch (value) {
    case 0:
        return "CAP";
    case 127:
        return "MT";
    default:
        return nullptr;
    }
}

// Both 64 and 126 show as "SFX". Any value without a case shows as its number.
const char *xgBankMsbName(int value) {
    switch (value) {
    case 0:
        return "MEL";
    case 64:
    case 126:
        return "SFX";
    case 127:
        return "DRM";
    default:
        return nullptr;
    }
}

// One-letter aliases keep each row of the table on one line.
constexpr RowKind C = RowKind::Controller;
constexpr RowKind N = RowKind::Nrpn;

// The XG rows; GS differs only in row 3 (not enabled) and the row 9 names.
constexpr ControllerRowDef kXgRows[kRows] = {
    {C, 0, kBankSelectLsb, 300, 0, 127, 0, 1, 0, 1, nullptr},
    {C, 0, kReverbSend, 301, 0, 127, 0, 1, 40, 1, nullptr},
    {C, 0, kChorusSend, 302, 0, 127, 0, 1, 0, 1, nullptr},
    {C, 0, kVariationSend, 303, 0, 127, 0, 1, 0, 1, nullptr},
    {N, kPartNrpnMsb, 8, 304, 0, 127, kCentred, 1, 64, 1, nullptr},
    {N, kPartNrpnMsb, 9, 305, 0, 127, kCentred, 1, 64, 1, nullptr},
    {N, kPartNrpnMsb, 10, 306, 0, 127, kCentred, 1, 64, 1, nullptr},
    {N, kPartNrpnMsb, 32, 307, 0, 127, kCentred, 1, 64, 1, nullptr},
    {N, kPartNrpnMsb, 33, 308, 0, 127, kCentred, 1, 64, 1, nullptr},
    {C, 0, kBankSelectMsb, 309, 0, 127, 0, 1, 0, 1, xgBankMsbName},
    {N, kPartNrpnMsb, 99, 310, 0, 127, kCentred, 1, 64, 1, nullptr},
    {N, kPartNrpnMsb, 100, 311, 0, 127, kCentred, 1, 64, 1, nullptr},
    {N, kPartNrpnMsb, 102, 312, 0, 127, kCentred, 1, 64, 1, nullptr},
    {C, 0, kPortamentoTime, 313, 0, 127, 0, 1, 0, 1, nullptr},
    {C, 0, kPortamentoSwitch, 314, 0, 1, 0, kSwitchOnValue, 0, 1, nullptr},
};

// The GS rows copy the XG rows and change only two fields, so numbers, ranges and defaults are
// shared between the standards.
constexpr std::array<ControllerRowDef, kRows> kGsRows = [] {
    std::array<ControllerRowDef, kRows> rows = std::to_array(kXgRows);
    rows[TONALIS_ROW_VARIATION_SEND].enabled = 0;
    rows[TONALIS_ROW_BANK_MSB].valueNames = gsBankMsbName;
    return rows;
}();

// XG's bank MSB default on the drum channel. xgBankMsbName shows this value as "DRM".
constexpr uint16_t kXgDrumBank = 127;

// Drum pan: 0 random, 1 left, 64 centre, 127 right, the rest signed steps.
const char *drumPanName(int value) {
    // Indexed by the raw value, because the PAN parameter has display offset 0. The static_assert
    // keeps the table at one name per value 0-127.
    static const char *const kNames[] = {
        "RAND", "LEFT", "-62", "-61", "-60", "-59", "-58", "-57", "-56", "-55", "-54", "-53", "-52", "-51",
        "-50",  "-49",  "-48", "-47", "-46", "-45", "-44", "-43", "-42", "-41", "-40", "-39", "-38", "-37",
        "-36",  "-35",  "-34", "-33", "-32", "-31", "-30", "-29", "-28", "-27", "-26", "-25", "-24", "-23",
        "-22",  "-21",  "-20", "-19", "-18", "-17", "-16", "-15", "-14", "-13", "-12", "-11", "-10", "-9",
        "-8",   "-7",   "-6",  "-5",  "-4",  "-3",  "-2",  "-1",  "CENTER", "+1", "+2", "+3", "+4", "+5",
        "+6",   "+7",   "+8",  "+9",  "+10", "+11", "+12", "+13", "+14", "+15", "+16", "+17", "+18", "+19",
        "+20",  "+21",  "+22", "+23", "+24", "+25", "+26", "+27", "+28", "+29", "+30", "+31", "+32", "+33",
        "+34",  "+35",  "+36", "+37", "+38", "+39", "+40", "+41", "+42", "+43", "+44", "+45", "+46", "+47",
        "+48",  "+49",  "+50", "+51", "+52", "+53", "+54", "+55", "+56", "+57", "+58", "+59", "+60", "+61",
        "+62",  "RIGHT"};
    static_assert(sizeof kNames / sizeof *kNames == kNotes);
    // Values outside 0-127 give null, and the caller then shows the number.
    return value >= 0 && value < kNotes ? kNames[value] : nullptr;
}

constexpr DrumParamDef kXgDrumParams[kDrumParams] = {
    {"CUTOFF", 0, 127, kCentred, 1, nullptr}, {"RESON.", 0, 127, kCentred, 1, nullptr},
    {"ATTACK", 0, 127, kCentred, 1, nullptr}, {"DECAY", 0, 127, kCentred, 1, nullptr},
    {"COARSE", 0, 127, kCentred, 1, nullptr}, {"FINE", 0, 127, kCentred, 1, nullptr},
    {"LEVEL", 0, 127, 0, 1, nullptr},         {"PAN", 0, 127, 0, 1, drumPanName},
    {"REVERB", 0, 127, 0, 1, nullptr},        {"CHORUS", 0, 127, 0, 1, nullptr},
    {"VAR", 0, 127, 0, 1, nullptr},
};

// GS enables COARSE, LEVEL, PAN, REVERB and CHORUS only.
constexpr std::array<DrumParamDef, kDrumParams> kGsDrumParams = [] {
    // Indices 0, 1, 2, 3, 5 and 10 are CUTOFF, RESON., ATTACK, DECAY, FINE and VAR.
    std::array<DrumParamDef, kDrumParams> params = std::to_array(kXgDrumParams);
    for (int p : {0, 1, 2, 3, 5, 10})
        params[p].enabled = 0;
    return params;
}();

// The XG address map: low address bytes under 02 01 of the 16 type and the
// 6 block parameters; 0 marks a slot without an address (no parameter of
// the map sits at 00).
constexpr int kMapSlots = kEffectSlots + kBlockSlots;
constexpr uint8_t kNoAddress = 0;
// Reverb slots 18-21 and chorus slots 19-21 have no address. Variation type parameters 0-9 sit two
// apart (0x42, 0x44, ...) because each takes two data bytes.
constexpr uint8_t kXgAddressMap[kXgBlocks][kMapSlots] = {
    {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
     0x0C, 0x0D, kNoAddress, kNoAddress, kNoAddress, kNoAddress},
    {0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35,
     0x2C, 0x2D, 0x2E, kNoAddress, kNoAddress, kNoAddress},
    {0x42, 0x44, 0x46, 0x48, 0x4A, 0x4C, 0x4E, 0x50, 0x52, 0x54, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75,
     0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B},
};
// The name of a shown value, or the number.
std::string namedValueText(ValueNames names, int shown) {
    // A names function may return null for values it does not name, and the number is used then.
    if (names)
        if (const char *name = names(shown))
            return name;
    return std::to_string(shown);
}

// Variation type parameters 0-9 carry two data bytes; nothing else does.
constexpr int kTwoByteSlots = 10;

} // namespace

// row is used directly as an index, so it must lie in 0..kRows-1.
const ControllerRowDef &rowDef(bool xg, int row) { return xg ? kXgRows[row] : kGsRows[row]; }

uint16_t rowDefault(bool xg, int row, int channel) {
    // Only XG bank MSB on channel index 9 differs; GS gives the table default 0 there.
    if (xg && row == TONALIS_ROW_BANK_MSB && channel == kDrumChannelIndex)
        return kXgDrumBank;
    return rowDef(xg, row).defaultValue;
}

std::string rowValueText(bool xg, int row, int value) {
    const ControllerRowDef &def = rowDef(xg, row);
    // For example, XG row 4 value 64 shows "0" (64 - 64), and XG row 9 value 127 shows "DRM".
    return namedValueText(def.valueNames, value + def.displayOffset);
}

// Indexed like the drum parameter tables, so PAN (parameter 7) uses 0x1C.
const uint8_t kDrumNrpnMsb[kDrumParams] = {0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F};

// Every parameter is 64, except LEVEL at 127 and CHORUS and VAR at 0. The enabled flag is 0, so a
// defaulted note is not sent.
const DrumNoteRecord kDefaultDrumNote = {{64, 64, 64, 64, 64, 64, 127, 64, 64, 0, 0}, 0};

const DrumParamDef &drumParamDef(bool xg, int parameter) {
    return xg ? kXgDrumParams[parameter] : kGsDrumParams[parameter];
}

std::string drumValueText(bool xg, int parameter, int value) {
    const DrumParamDef &def = drumParamDef(xg, parameter);
    return namedValueText(def.valueNames, value + def.displayOffset);
}

// A block or index out of range gives present false, so callers send nothing for it.
XgAddress xgAddress(int block, int index) {
    if (block < 0 || block >= kXgBlocks || index < 0 || index >= kMapSlots)
        return {false, 0, false};
    const uint8_t low = kXgAddressMap[block][index];
    // For example, variation index 0 gives low 0x42 with two bytes, while chorus index 19 gives
    // present false.
    return {low != kNoAddress, low, block == kVariation && index < kTwoByteSlots};
}

} // namespace tonalis
