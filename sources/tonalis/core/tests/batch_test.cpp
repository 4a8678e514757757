// The batch and build operations: the full reset stream, defaults, built
// messages in the record's out fields, type lookup and type defaults.
#include <gtest/gtest.h>
#include <cstring>
#include "batch.h"
#include "effect_catalogue.h"
#include "fake_platform.h"
#include "tables.h"

namespace tonalis::test {
namespace {

// Every test starts from the defaults resetDefaults puts in the fixture's record, which is XG
// unless a test sets the standard.
class Batch : public EditorTest {
protected:
    Batch() { resetDefaults(record); }
    // Only the first outCount entries count; later slots may hold values from an earlier build.
    std::vector<uint32_t> outMessages() const {
        return std::vector<uint32_t>(record.outData.message, record.outData.message + record.outCount);
    }
    std::vector<int16_t> outLengths() const {
        return std::vector<int16_t>(record.outLength, record.outLength + record.outCount);
    }
    // The built SysEx sits in outData.bytes, with its length in outLength[0].
    std::vector<uint8_t> outBytes() const {
        return std::vector<uint8_t>(record.outData.bytes, record.outData.bytes + record.outLength[0]);
    }
};

TEST_F(Batch, ResetDefaultsOnXg) {
    // Every row takes its table default, except XG bank MSB on channel index 9, which is 127.
    for (int row = 0; row < kRows; ++row)
        for (int channel = 0; channel < kChannels; ++channel)
            EXPECT_EQ(values.rows[row][channel],
                      row == 9 && channel == 9 ? 127 : rowDef(true, row).defaultValue)
                << row << "/" << channel;
    EXPECT_EQ(values.rows[1][0], 40);
    EXPECT_EQ(values.rows[4][0], 64);
    // The expected types are index 1 for reverb and chorus and index 9 for variation, with their
    // parameters taken from those types' definitions.
    const uint16_t types[3] = {1, 1, 9};
    for (int block = 0; block < 3; ++block) {
        EXPECT_EQ(values.effects.type[block], types[block]);
        for (int i = 0; i < kEffectSlots; ++i)
            EXPECT_EQ(values.effects.typeParameter[block][i], xgType(block, types[block])->params[i].defaultValue);
        for (int j = 0; j < kBlockSlots; ++j)
            EXPECT_EQ(values.effects.blockParameter[block][j], kXgBlockParams[block][j].defaultValue);
    }
    EXPECT_EQ(values.effects.typeParameter[2][0], 3333); // DELAY L,C,R "LCH DEL"
    EXPECT_EQ(values.effects.blockParameter[2][5], 127);  // PART off
    for (auto &channelNotes : values.drums->note)
        for (const DrumNoteRecord &note : channelNotes)
            EXPECT_EQ(std::memcmp(&note, &kDefaultDrumNote, sizeof note), 0);
    // resetDefaults only changes the record; it sends nothing.
    EXPECT_TRUE(fake.sent.empty());
}

// A GS reset keeps the drum-channel flags and zeroes the variation type parameters, since GS has
// no variation definitions.
TEST_F(Batch, ResetDefaultsOnGsKeepsDrumFlags) {
    record.standard = TONALIS_GS;
    values.drums->drumChannel[4] = 1;
    values.effects.typeParameter[2][3] = 99;
    resetDefaults(record);
    EXPECT_EQ(values.rows[9][9], 0);
    EXPECT_EQ(values.effects.type[0], 0);
    EXPECT_EQ(values.effects.type[2], 0);
    EXPECT_EQ(values.effects.typeParameter[0][0], 4);  // "CHARACT"
    EXPECT_EQ(values.effects.typeParameter[1][3], 80); // "DELAY"
    EXPECT_EQ(values.effects.typeParameter[2][3], 0);  // GS has no variation definitions
    EXPECT_EQ(values.effects.blockParameter[2][5], 127);
    EXPECT_EQ(values.drums->drumChannel[4], 1);
}

// With a null pointer the backing array is left alone, so the 77 survives.
TEST_F(Batch, ResetDefaultsLeavesAbsentArraysAlone) {
    record.rows[3] = nullptr;
    record.effectData = nullptr;
    record.drumData = nullptr;
    values.rows[3][0] = 77;
    resetDefaults(record);
    EXPECT_EQ(values.rows[3][0], 77);
}

TEST_F(Batch, SendAllXgStream) {
    values.drums->drumChannel[9] = 1;
    values.drums->note[9][36].enabled = 1;
    values.programs[2] = 48;
    sendAll(record);
    const auto sysEx = fake.sysEx();
    // GM on, XG on, then the blocks: 19 + 20 + 23 messages with full masks.
    ASSERT_EQ(sysEx.size(), 2u + 19 + 20 + 23);
    EXPECT_EQ(sysEx[0], bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    EXPECT_EQ(sysEx[1], bytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}));
    EXPECT_EQ(sysEx[2], bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00, 0xF7})); // HALL1
    EXPECT_EQ(sysEx[3], bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 18, 0xF7}));         // REV TIME 18
    EXPECT_EQ(sysEx[21], bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x41, 0x00, 0xF7})); // CHORUS1
    EXPECT_EQ(sysEx[41], bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x05, 0x00, 0xF7})); // DELAY L,C,R
    // 3333 goes out as two 7-bit bytes: 0x1A * 128 + 0x05 = 3333.
    EXPECT_EQ(sysEx[42], bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x1A, 0x05, 0xF7})); // 3333
    // The waits come after the two resets, before anything else.
    EXPECT_EQ(std::vector<std::string>(fake.calls.begin(), fake.calls.begin() + 6),
              (std::vector<std::string>{"prepare", "long", "sleep 200", "unprepare", "prepare", "long"}));
    EXPECT_EQ(fake.calls[6], "sleep 50");

    // Rows: 7 controller rows x 16 + 8 NRPN rows x 16 x 3, 16 programs after
    // row 9, then the one enabled drum note's 11 NRPNs.
    const auto shorts = fake.shortMessages();
    // Controller rows send one message per channel and NRPN rows send three (99, 98, 6). That
    // gives 112 + 384 + 16 programs + 33 for one drum note = 545.
    ASSERT_EQ(shorts.size(), 7u * 16 + 8 * 16 * 3 + 16 + 11 * 3);
    // A short message packs status in the low byte, then the controller, then the value: B0 is
    // channel 1, 0x20 is controller 32, and the value is 0.
    EXPECT_EQ(shorts[0], 0x0020B0u);  // row 0 channel 1: bank LSB 0, no program after it
    EXPECT_EQ(shorts[1], 0x0020B1u);
    EXPECT_EQ(shorts[16], 0x285BB0u); // row 1: reverb send 40
    // NRPN MSB 1 goes out on controller 0x63, LSB 8 on 0x62, then data entry 64 (0x40) on
    // controller 6.
    EXPECT_EQ(shorts[64], 0x0163B0u); // row 4: NRPN 1/8 = 64
    EXPECT_EQ(shorts[65], 0x0862B0u);
    EXPECT_EQ(shorts[66], 0x4006B0u);
    // Row 9 starts after four controller rows (64 messages) and five NRPN rows (240 messages):
    // 304.
    const size_t row9 = 4 * 16 + 5 * 16 * 3;
    EXPECT_EQ(shorts[row9 + 9], 0x7F00B9u);      // bank MSB 127 on channel 10
    // Program changes are two-byte messages: 0xC0 carries program 0 on channel 1, and 0x30C2
    // carries program 48 on channel 3.
    EXPECT_EQ(shorts[row9 + 16], 0x00C0u);       // the programs follow row 9
    EXPECT_EQ(shorts[row9 + 16 + 2], 0x30C2u);
    // The drum NRPN uses MSB 0x14 (parameter 0) and LSB 0x24 (note 36), then data 64 on channel 10
    // (B9).
    EXPECT_EQ(shorts[shorts.size() - 33], 0x1463B9u); // drum note 36, parameter 0
    EXPECT_EQ(shorts[shorts.size() - 32], 0x2462B9u);
    EXPECT_EQ(shorts[shorts.size() - 31], 0x4006B9u);
    EXPECT_EQ(shorts.back(), 0x0006B9u);              // parameter 10 ("VAR") default 0
}

// GS sends 7 reverb and 8 chorus SysEx after the two resets and has no variation block.
TEST_F(Batch, SendAllGsStreamIsShorter) {
    record.standard = TONALIS_GS;
    resetDefaults(record);
    record.drumData = nullptr;
    sendAll(record);
    const auto sysEx = fake.sysEx();
    ASSERT_EQ(sysEx.size(), 2u + 7 + 8);
    EXPECT_EQ(sysEx[1], bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
    EXPECT_EQ(sysEx[2], bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x00, 0x0F, 0xF7}));
    // Disabled row 3 is included.
    EXPECT_EQ(fake.shortMessages().size(), 7u * 16 + 8 * 16 * 3 + 16);
    // Index 48 is row 3 channel 1: controller 0x5E (94) with value 0. The row is sent even though
    // it is not enabled on GS.
    EXPECT_EQ(fake.shortMessages()[48], 0x005EB0u);
}

// Reports count logical messages, so an NRPN row counts once per channel even though it sends
// three short messages.
TEST_F(Batch, SendAllReportsEveryMessage) {
    record.drumData = nullptr;
    sendAll(record);
    size_t sysExReports = 0, shortReports = 0, controllerReports = 0, nrpnReports = 0, programReports = 0;
    for (const Report &r : reports()) {
        sysExReports += r.kind == "sysex";
        shortReports += r.kind == "short";
        controllerReports += r.kind == "controller";
        nrpnReports += r.kind == "nrpn";
        programReports += r.kind == "program";
    }
    EXPECT_EQ(sysExReports, fake.sysEx().size());
    EXPECT_EQ(shortReports, fake.shortMessages().size());
    EXPECT_EQ(controllerReports, 7u * 16);
    EXPECT_EQ(nrpnReports, 8u * 16);
    EXPECT_EQ(programReports, 16u);
}

// Row 0 is followed by program 17 (0x11). Row 14's value 1 times the multiplier 64 gives 0x40. Row
// 10 is NRPN 1/99 with data 100 (0x64). Rows 15 and -1 build nothing.
TEST_F(Batch, BuildControllerMessages) {
    record.channel = 3;
    values.programs[3] = 17;
    values.rows[0][3] = 2;
    values.rows[14][3] = 1;
    values.rows[10][3] = 100;
    struct Case {
        int16_t row;
        std::vector<uint32_t> messages;
        std::vector<int16_t> lengths;
    };
    for (const Case &c : {Case{0, {0x0220B3, 0x11C3}, {3, 2}}, Case{14, {0x4041B3}, {3}},
                          Case{10, {0x6362B3, 0x0163B3, 0x6406B3}, {3, 3, 3}}, Case{15, {}, {}},
                          Case{-1, {}, {}}}) {
        record.arg1 = c.row;
        buildControllerMessages(record);
        EXPECT_EQ(outMessages(), c.messages) << c.row;
        EXPECT_EQ(outLengths(), c.lengths) << c.row;
    }
    EXPECT_TRUE(fake.sent.empty());
}

// Without programs, row 9 builds its bank MSB alone. A null row and channel 16 both build nothing,
// and channel 16 also clears the first message slot.
TEST_F(Batch, BuildControllerMessagesWithAbsentArrays) {
    record.arg1 = 9;
    record.programs = nullptr;
    buildControllerMessages(record);
    EXPECT_EQ(outMessages(), (std::vector<uint32_t>{0x0000B0}));
    record.rows[9] = nullptr;
    buildControllerMessages(record);
    EXPECT_EQ(record.outCount, 0);
    record.arg1 = 1;
    record.channel = 16;
    buildControllerMessages(record);
    EXPECT_EQ(record.outCount, 0);
    EXPECT_EQ(record.outData.message[0], 0u);
}

// arg1 -1 selects the type and 0-21 a slot, while arg2 is the block. Built messages go to the out
// fields only.
TEST_F(Batch, BuildEffectMessage) {
    struct Case {
        int16_t standard, arg1, arg2;
        std::vector<uint8_t> message;
    };
    const Case cases[] = {
        {TONALIS_XG, -1, 2, bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x05, 0x00, 0xF7})},
        {TONALIS_XG, 0, 2, bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x1A, 0x05, 0xF7})},
        {TONALIS_XG, 5, 0, {}},                                                          // HALL1 slot 5: unnamed
        {TONALIS_XG, 16, 1, bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x2C, 64, 0xF7})}, // RETURN
        {TONALIS_XG, 18, 0, {}},                                                         // reverb has no ->REV
        {TONALIS_XG, 21, 2, bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x5B, 127, 0xF7})}, // PART
        {TONALIS_XG, 22, 2, {}},
        {TONALIS_XG, 0, 3, {}},
        {TONALIS_XG, -2, 0, {}},
        {TONALIS_GS, -1, 0, bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x00, 0x0F, 0xF7})},
        {TONALIS_GS, 3, 0, bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x34, 0x40, 0x4B, 0xF7})},
        {TONALIS_GS, 6, 0, {}},  // the GS reverb has six parameters
        {TONALIS_GS, 16, 0, {}}, // GS has no block parameters
        {TONALIS_GS, -1, 2, {}},
    };
    for (const Case &c : cases) {
        record.standard = c.standard;
        resetDefaults(record);
        record.arg1 = c.arg1;
        record.arg2 = c.arg2;
        buildEffectMessage(record);
        SCOPED_TRACE(std::to_string(c.standard) + ": " + std::to_string(c.arg1) + "/" + std::to_string(c.arg2));
        EXPECT_EQ(record.outCount, c.message.empty() ? 0 : 1);
        if (!c.message.empty()) {
            EXPECT_EQ(outBytes(), c.message);
        }
    }
    EXPECT_TRUE(fake.sent.empty()); // no send mask applies, nothing is sent
}

// The built message puts the LSB (note 38 = 0x26) first, while sendDrumParameter below sends the
// MSB first.
TEST_F(Batch, BuildDrumMessage) {
    record.channel = 9;
    record.arg1 = 7;
    record.arg2 = 38;
    buildDrumMessage(record);
    EXPECT_EQ(record.outCount, 0); // not enabled
    values.drums->note[9][38].enabled = 1;
    buildDrumMessage(record);
    EXPECT_EQ(outMessages(), (std::vector<uint32_t>{0x2662B9, 0x1C63B9, 0x4006B9}));
    EXPECT_EQ(outLengths(), (std::vector<int16_t>{3, 3, 3}));
    // Parameter 11, parameter -1 and note 128 are each out of range.
    for (auto [parameter, note] : {std::pair{11, 38}, std::pair{-1, 38}, std::pair{7, 128}}) {
        record.arg1 = static_cast<int16_t>(parameter);
        record.arg2 = static_cast<int16_t>(note);
        buildDrumMessage(record);
        EXPECT_EQ(record.outCount, 0) << parameter << "/" << note;
    }
    record.arg1 = 7;
    record.arg2 = 38;
    record.drumData = nullptr;
    buildDrumMessage(record);
    EXPECT_EQ(record.outCount, 0);
}

// The first call sends the chorus type. Mask 0 blocks slot 3, mask bit 3 lets it through at
// address 0x25, and block 5 sends nothing.
TEST_F(Batch, SendEffectAndDrumParameterModes) {
    record.arg1 = -1;
    record.arg2 = 1;
    sendEffect(record);
    record.arg1 = 3;
    record.xgSendMask = 0;
    sendEffect(record); // masked
    record.xgSendMask = 1u << 3;
    sendEffect(record);
    record.arg2 = 5;
    sendEffect(record); // no such block
    EXPECT_EQ(fake.sysEx(), (std::vector<std::vector<uint8_t>>{
                                bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x41, 0x00, 0xF7}),
                                bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x25, 106, 0xF7})}));

    record.channel = 9;
    values.drums->note[9][38].enabled = 1;
    record.arg1 = 7;
    record.arg2 = 38;
    sendDrumParameter(record);
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x1C63B9, 0x2662B9, 0x4006B9}));
}

// Each case gives the index of a code in one block's type list, or -1. For example, 0x4100 is
// absent from reverb but found at 1 in chorus and at 21 in variation.
TEST_F(Batch, FindEffectType) {
    struct Case {
        int16_t code, block;
        int32_t found;
    };
    for (const Case &c : {Case{0x0900, 2, 13}, Case{0x0901, 2, 14}, Case{0x0902, 2, -1}, Case{0x4100, 2, 21},
                          Case{0x4100, 1, 1}, Case{0x4100, 0, -1}, Case{0x1300, 0, 12}, Case{0x0000, 0, 0},
                          Case{0x5400, 7, 48}, Case{0x4800, 1, 13}, Case{-1, 2, -1}}) {
        record.arg1 = c.code;
        record.arg2 = c.block;
        findEffectType(record);
        EXPECT_EQ(record.foundIndex, c.found) << std::hex << c.code << " in " << c.block;
    }
}

// Only the type parameters take the type's defaults, and unnamed slots become 0. Block parameters
// keep their values.
TEST_F(Batch, ApplyTypeDefaultsKeepsBlockParameters) {
    values.effects.type[2] = 38; // DISTORSION
    values.effects.blockParameter[2][0] = 5;
    for (uint16_t &value : values.effects.typeParameter[2])
        value = 999;
    applyTypeDefaults(record, 2);
    EXPECT_EQ(values.effects.typeParameter[2][0], 40);  // DRIVE
    EXPECT_EQ(values.effects.typeParameter[2][10], 40); // EDGE
    EXPECT_EQ(values.effects.typeParameter[2][5], 0);   // unnamed slot
    EXPECT_EQ(values.effects.blockParameter[2][0], 5);
    EXPECT_TRUE(fake.sent.empty());

    // On GS only the six reverb parameters are reset; slot 6 keeps 999.
    record.standard = TONALIS_GS;
    for (uint16_t &value : values.effects.typeParameter[0])
        value = 999;
    applyTypeDefaults(record, 0);
    EXPECT_EQ(values.effects.typeParameter[0][5], 0);   // "->CHO"
    EXPECT_EQ(values.effects.typeParameter[0][6], 999); // beyond the six GS reverb parameters
}

// A type beyond the list, a block of 3 or -1, and a null effectData must all leave everything
// untouched.
TEST_F(Batch, ApplyTypeDefaultsOutsideTheTablesChangesNothing) {
    values.effects.type[0] = 40; // beyond the reverb list
    values.effects.typeParameter[0][0] = 999;
    applyTypeDefaults(record, 0);
    applyTypeDefaults(record, 3);
    applyTypeDefaults(record, -1);
    EXPECT_EQ(values.effects.typeParameter[0][0], 999);
    record.effectData = nullptr;
    applyTypeDefaults(record, 1);
}

} // namespace
} // namespace tonalis::test
