// Sending: short messages with their callbacks, the rows with multipliers,
// NRPN order, send masks, and the one SysEx message in flight.
#include <gtest/gtest.h>
#include "fake_platform.h"
#include "sender.h"
#include "tables.h"

namespace tonalis::test {
namespace {

using Senders = EditorTest;

TEST_F(Senders, ControllerWithAndWithoutNotification) {
    // Arguments are notify, value, controller number and channel: 100 on controller 7 and channel
    // 2 packs to 0x6407B2.
    sendController(record, true, 100, 7, 2);
    sendController(record, false, 5, 10, 2);
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x6407B2, 0x050AB2}));
    // Each short message is reported as "short". Only the notifying call adds a "controller"
    // report, placed after its short report, with channel, controller and value. The 3 sits in the
    // same field that the SysEx test sets to -2 through record.port.
    const std::vector<Report> expected = {
        {"short", 3, 0x6407B2, 0, 0}, {"controller", 3, 2, 7, 100}, {"short", 3, 0x050AB2, 0, 0}};
    EXPECT_EQ(reports(), expected);
}

TEST_F(Senders, NrpnSendsMsbLsbDataThenReportsOnce) {
    // Arguments are value, parameter LSB, parameter MSB and channel. Controller 99 gets 0x1C,
    // controller 98 gets 38 = 0x26, and data entry 6 gets 64 = 0x40.
    sendNrpn(record, 64, 38, 0x1C, 9);
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x1C63B9, 0x2662B9, 0x4006B9}));
    // The three short reports come first and the single "nrpn" report comes last. It carries the
    // 14-bit parameter number 0x1C * 128 + 38 and the value scaled as a data-entry MSB, 64 * 128 =
    // 8192.
    ASSERT_EQ(reports().size(), 4u);
    EXPECT_EQ(reports()[3], (Report{"nrpn", 3, 9, 0x1C * 128 + 38, 64 * 128}));
}

TEST_F(Senders, ControllerPairSendsMsbFirstBothNotified) {
    sendControllerPair(record, 1000, 38, 6, 0); // 1000 = 7 << 7 | 104
    // The high part 7 goes to controller 6 and the low part 104 = 0x68 goes to controller 38.
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x0706B0, 0x6826B0}));
    // Reports alternate short, controller, short, controller, so the two controller reports sit at
    // positions 1 and 3.
    EXPECT_EQ(reports()[1], (Report{"controller", 3, 0, 6, 7}));
    EXPECT_EQ(reports()[3], (Report{"controller", 3, 0, 38, 104}));
}

TEST_F(Senders, ProgramReportsKindZero) {
    values.programs[4] = 25;
    // The argument is the channel; the program number 25 = 0x19 comes from values.programs for
    // that channel.
    sendProgram(record, 4);
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x19C4}));
    EXPECT_EQ(reports()[1], (Report{"program", 3, 4, 0, 25}));
}

TEST_F(Senders, NoOutputSendsNothingAndCallsNothing) {
    record.midiOut = nullptr;
    sendController(record, true, 1, 2, 3);
    sendNrpn(record, 1, 2, 3, 4);
    sendProgram(record, 0);
    sendRow(record, 0);
    sendNoteOn(record, 100, 36);
    sendSysEx(record, gmSystemOn());
    sendEffectBlock(record, 0);
    // Without an output nothing reaches the fake for any kind of send, SysEx and effect blocks
    // included: no message, no platform call and no report.
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(reports().empty());
}

TEST_F(Senders, NoteOnBypassesTheCallbacks) {
    record.channel = 9;
    sendNoteOn(record, 100, 36);
    // Velocity 100 = 0x64 and note 36 = 0x24 go out on channel 9, with no report at all.
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x642499}));
    EXPECT_TRUE(reports().empty());
}

// Each row's message on channel 3 with stored value 1 (the multiplier shows
// on the portamento switch), followed by the program for rows 0 and 9.
TEST_F(Senders, EveryRowOnItsChannel) {
    record.channel = 3;
    values.programs[3] = 17;
    struct Case {
        int row;
        std::vector<uint32_t> messages;
    };
    // Rows 0 and 9 send controllers 0x20 and 0x00, each followed by program 17 = 0x11. Rows 1 to 3
    // and 13 send single controllers. Rows 4 to 8 and 10 to 12 send an NRPN with parameter MSB 1
    // and the row's own LSB. Row 14 sends 1 times its multiplier, 64 = 0x40, on controller 0x41.
    const Case cases[] = {
        {0, {0x0120B3, 0x11C3}},
        {1, {0x015BB3}},
        {2, {0x015DB3}},
        {3, {0x015EB3}},
        {4, {0x0163B3, 0x0862B3, 0x0106B3}},
        {5, {0x0163B3, 0x0962B3, 0x0106B3}},
        {6, {0x0163B3, 0x0A62B3, 0x0106B3}},
        {7, {0x0163B3, 0x2062B3, 0x0106B3}},
        {8, {0x0163B3, 0x2162B3, 0x0106B3}},
        {9, {0x0100B3, 0x11C3}},
        {10, {0x0163B3, 0x6362B3, 0x0106B3}},
        {11, {0x0163B3, 0x6462B3, 0x0106B3}},
        {12, {0x0163B3, 0x6662B3, 0x0106B3}},
        {13, {0x0105B3}},
        {14, {0x4041B3}},
    };
    for (const Case &c : cases) {
        // Clearing per row limits each expectation to that row's messages; the stored 1s
        // accumulate, but each row reads only its own value.
        fake.sent.clear();
        values.rows[c.row][3] = 1;
        sendRow(record, c.row);
        EXPECT_EQ(fake.shortMessages(), c.messages) << "row " << c.row;
    }
}

TEST_F(Senders, RowsOutsideTheTablesOrAbsentSendNothing) {
    // -1 and 15 lie outside the row table.
    sendRow(record, -1);
    sendRow(record, 15);
    record.rows[2] = nullptr;
    sendRow(record, 2);
    // Channel 16 is past the sixteen channels 0 to 15.
    record.channel = 16;
    sendRow(record, 1);
    record.channel = 0;
    record.programs = nullptr;
    sendRow(record, 0); // the controller goes, the absent program does not
    // Only the final call sends anything: row 0's controller with value 0 on channel 0, without
    // the program.
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x0020B0}));
}

TEST_F(Senders, EffectParametersFollowTheSendMask) {
    values.effects.type[0] = 1; // HALL1
    // Bit n of the mask stands for parameter index n. Bits 5 and 17 pick block 0's addresses 0x07
    // and 0x0D, whatever the type names.
    record.xgSendMask = 1u << 5 | 1u << 17;
    for (int index = 0; index < 22; ++index)
        sendEffectParameter(record, 0, index);
    // Slot 5 of HALL1 has no name but its mask bit is set: it goes to 02 01 07.
    EXPECT_EQ(fake.sysEx(), (std::vector<std::vector<uint8_t>>{
                                bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x07, 0x00, 0xF7}),
                                bytes({0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x0D, 0x00, 0xF7})}));
    fake.sent.clear();
    record.standard = TONALIS_GS;
    record.gsSendMask = 1u << 2;
    // Only the GS mask decides here: bit 2 of block 1 gives address 0x39 + 2 = 0x3B, which sits in
    // byte 7 of the GS layout.
    record.xgSendMask = 0xFFFFFFFF; // the other standard's mask does not count
    for (int index = 0; index < 22; ++index)
        sendEffectParameter(record, 1, index);
    EXPECT_EQ(fake.sysEx().size(), 1u);
    EXPECT_EQ(fake.sysEx()[0][7], 0x3B);
}

TEST_F(Senders, EffectBlockSendsTypeParametersThenBlockParameters) {
    struct Case {
        int16_t standard;
        int block;
        size_t messages;
    };
    // Each count is one type message plus the parameters. XG sends all 16 type parameters plus 2,
    // 3 or 6 block parameters. GS sends 6 or 7 parameters and no block parameters. GS block 2 and
    // XG block 3 send nothing.
    for (const Case &c : {Case{TONALIS_XG, 0, 1 + 16 + 2}, Case{TONALIS_XG, 1, 1 + 16 + 3},
                          Case{TONALIS_XG, 2, 1 + 16 + 6}, Case{TONALIS_GS, 0, 1 + 6}, Case{TONALIS_GS, 1, 1 + 7},
                          Case{TONALIS_GS, 2, 0}, Case{TONALIS_XG, 3, 0}}) {
        fake.sent.clear();
        record.standard = c.standard;
        values.effects.type[0] = values.effects.type[1] = values.effects.type[2] = 1;
        sendEffectBlock(record, c.block);
        EXPECT_EQ(fake.sysEx().size(), c.messages) << c.standard << "/" << c.block;
    }
    // The variation block's last message is PART at 02 01 5B.
    record.standard = TONALIS_XG;
    fake.sent.clear();
    sendEffectBlock(record, 2);
    EXPECT_EQ(fake.sysEx().back()[6], 0x5B);
    // The first message is the type change at 02 01 40, so the type goes out before its
    // parameters.
    EXPECT_EQ(fake.sysEx().front()[6], 0x40);
}

TEST_F(Senders, DrumParameterOnlyForEnabledNotes) {
    DrumNoteRecord &note = values.drums->note[9][38];
    note = kDefaultDrumNote;
    // The default note is disabled, so nothing is sent.
    sendDrumNoteParameter(record, 7, 38, 9);
    EXPECT_TRUE(fake.sent.empty());
    note.enabled = 1;
    sendDrumNoteParameter(record, 7, 38, 9);
    // Parameter 7 uses NRPN MSB kDrumNrpnMsb[7] = 0x1C, note 38 = 0x26 as the LSB and the stored
    // value 64 as data entry, all on channel 9.
    EXPECT_EQ(fake.shortMessages(), (std::vector<uint32_t>{0x1C63B9, 0x2662B9, 0x4006B9}));
    fake.sent.clear();
    // Parameter 11 is one past the eleven drum parameters and note 128 is one past the last note.
    // Together with the absent drum data below, none of these calls sends anything.
    for (auto [parameter, noteNumber] : {std::pair{11, 38}, std::pair{-1, 38}, std::pair{7, 128}, std::pair{7, -1}})
        sendDrumNoteParameter(record, parameter, noteNumber, 9);
    record.drumData = nullptr;
    sendDrumNoteParameter(record, 7, 38, 9);
    EXPECT_TRUE(fake.sent.empty());
}

TEST_F(Senders, SysExReportsTheHeaderWithThePort) {
    record.port = -2;
    sendSysEx(record, gmSystemOn());
    ASSERT_EQ(reports().size(), 1u);
    // The message is reported once with its length, 6 bytes for the GM system-on message, and -2
    // appears in both the port field and the next one.
    EXPECT_EQ(reports()[0], (Report{"sysex", -2, static_cast<uint32_t>(-2), 6, 0}));
    // The header handed to the driver must point at the block's own buffer.
    EXPECT_EQ(block.header.data, block.data);
}

// While the driver holds the header, the next message waits; the first
// message reaches the driver intact and the header is unprepared before it
// is used again.
TEST_F(Senders, OneSysExMessageInFlight) {
    fake.driverHolds = 3;
    sendSysEx(record, gmSystemOn());
    EXPECT_EQ(fake.yields, 0);
    sendSysEx(record, xgSystemOn());
    // The first send returns without waiting. The second yields once for each step the driver
    // still holds the header, three times here, before reusing it.
    EXPECT_EQ(fake.yields, 3);
    fake.finish();
    EXPECT_EQ(fake.sysEx(), (std::vector<std::vector<uint8_t>>{
                                bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                                bytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})}));
    // unprepare comes only when the header is about to be reused, not right after the first send.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"prepare", "long", "unprepare", "prepare", "long"}));
}

TEST_F(Senders, ADriverThatNeverFinishesDropsLaterMessagesInsteadOfHanging) {
    fake.driverHolds = FakePlatform::kForever;
    sendSysEx(record, gmSystemOn());
    sendSysEx(record, gsReset());
    // The second send waits until the fake clock reaches the limit, and its message is then
    // dropped.
    EXPECT_GE(fake.nowMs, kSysExWaitLimitMs);
    const int yieldsOfTheWait = fake.yields;
    sendSysEx(record, xgSystemOn()); // still busy: dropped at once
    // Once a wait has run out, a header that is still held makes further sends drop their messages
    // without yielding again.
    EXPECT_EQ(fake.yields, yieldsOfTheWait);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"prepare", "long"}));
    ASSERT_EQ(reports().size(), 1u); // only the message handed to the driver is reported
    fake.finish();
    sendSysEx(record, xgSystemOn()); // given back: sending resumes
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"prepare", "long", "unprepare", "prepare", "long"}));
}

TEST_F(Senders, FailedPrepareOrSendIsReportedAndDoesNotBlockTheNext) {
    fake.longMsgResult = 11;
    sendSysEx(record, gmSystemOn());
    fake.longMsgResult = 0;
    sendSysEx(record, gsReset());
    EXPECT_EQ(fake.yields, 0);
    fake.prepareResult = 7;
    sendSysEx(record, xgSystemOn());
    fake.prepareResult = 0;
    sendSysEx(record, xgSystemOn());
    EXPECT_EQ(fake.yields, 0);
    // A failed long send still leaves the header prepared, so the next send unprepares it first. A
    // failed prepare leaves nothing to unprepare, so the following send goes straight to prepare.
    // Neither failure makes a later send wait, and all four messages are reported.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"prepare", "long", "unprepare", "prepare", "long", "unprepare",
                                                    "prepare", "prepare", "long"}));
    EXPECT_EQ(reports().size(), 4u);
}

TEST_F(Senders, ReleaseWaitsForTheMessageInFlightAndUnprepares) {
    // With nothing prepared, release succeeds without any platform call.
    EXPECT_TRUE(releaseSysEx()); // nothing prepared yet
    fake.driverHolds = 4;
    sendSysEx(record, gmSystemOn());
    EXPECT_TRUE(releaseSysEx());
    // Release waits the four yields for which the driver holds the header, then unprepares it and
    // clears the prepared flag.
    EXPECT_EQ(fake.yields, 4);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"prepare", "long", "unprepare"}));
    EXPECT_EQ(block.header.flags & kHeaderPrepared, 0u);

    fake.driverHolds = FakePlatform::kForever;
    sendSysEx(record, gmSystemOn());
    EXPECT_FALSE(releaseSysEx()); // the driver keeps it: the block must not be freed
    // Release gives up at the same wait limit as sending.
    EXPECT_GE(fake.nowMs, kSysExWaitLimitMs);
}

TEST_F(Senders, SysExLongerThanTheBlockIsNotSent) {
    uint8_t longMessage[TONALIS_SYSEX_MAX + 1] = {0xF0};
    sendSysEx(record, longMessage, sizeof longMessage);
    sendSysEx(record, longMessage, TONALIS_SYSEX_MAX);
    // A message one byte over TONALIS_SYSEX_MAX is dropped whole rather than cut; one of exactly
    // TONALIS_SYSEX_MAX bytes is sent at full length.
    EXPECT_EQ(fake.sysEx().size(), 1u);
    EXPECT_EQ(fake.sysEx()[0].size(), size_t{TONALIS_SYSEX_MAX});
}

} // namespace
} // namespace tonalis::test
