// RecProc's input path: input messages, the sync input, the filter, the
// masks, the note map, recordBusy and input that is not MIDI.
#include "recorder_fixture.h"
#include "send_queue.h"

namespace tempra::test {
namespace {

using RecProcTest = RecorderTest;

TEST_F(RecProcTest, SyncMessagesFromTheSyncInputAreForwardedByTypeAndReported) {
    struct Case {
        uint32_t message;
        uint16_t syncFlags;
        bool forwarded;
    };
    const Case cases[] = {
        {0x23F1, TEMPRA_SYNC_MTC, true},
        {0x23F1, TEMPRA_SYNC_CLOCK | TEMPRA_SYNC_SONG_POSITION, false},
        {0x0410F2, TEMPRA_SYNC_SONG_POSITION, true},
        {0x0410F2, TEMPRA_SYNC_MTC, false},
        {0xF8, TEMPRA_SYNC_CLOCK, true},
        {0xFA, TEMPRA_SYNC_CLOCK, true},
        {0xFB, TEMPRA_SYNC_CLOCK, true},
        {0xFC, TEMPRA_SYNC_CLOCK, true},
        {0xF8, TEMPRA_SYNC_MTC | TEMPRA_SYNC_SONG_POSITION, false},
        {0xFE, 0xFFFF, false}, // active sensing is never forwarded
        {0x03F3, 0xFFFF, false},
        {0xFF, 0xFFFF, false},
    };
    r.syncIn = SYNC_INPUT;
    r.syncOut = SYNC;
    r.inputTypeMask = 0xFFFF;
    r.thruOn = 1;
    r.armed[0] = 1;
    r.notifyMask = 1u << TEMPRA_NOTIFY_SYNC_INPUT;
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.message << " flags " << c.syncFlags);
        fake.clear();
        r.syncFlags = c.syncFlags;
        live(c.message, SYNC_INPUT);
        const std::vector<SentMessage> forwarded = {{SYNC, c.message}};
        EXPECT_EQ(fake.sent, c.forwarded ? forwarded : std::vector<SentMessage>{});
        EXPECT_EQ(postedValues(TEMPRA_NOTIFY_SYNC_INPUT), std::vector<uint32_t>{c.message});
        EXPECT_EQ(r.recIndex, 0);
    }
}

TEST_F(RecProcTest, WithoutASyncOutputSyncMessagesAreOnlyReported) {
    r.syncIn = SYNC_INPUT;
    r.syncFlags = 0xFFFF;
    r.notifyMask = 1u << TEMPRA_NOTIFY_SYNC_INPUT;
    live(0xF8, SYNC_INPUT);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_SYNC_INPUT), std::vector<uint32_t>{0xF8});
}

TEST_F(RecProcTest, SystemMessagesFromOtherInputsAreNeitherRecordedNorEchoed) {
    // With bit 15 of the type mask they pass the masks, but the stream has
    // no 8-byte event for them and thru no channel to give them.
    r.syncIn = SYNC_INPUT;
    r.syncOut = SYNC;
    r.syncFlags = 0xFFFF;
    r.inputTypeMask = 0xFFFF;
    r.thruOn = 1;
    r.armed[0] = 1;
    notifyAll();
    for (uint32_t message : {0xFEu, 0xF8u, 0x0410F2u}) {
        live(message);
        inject(message);
    }
    EXPECT_EQ(r.recIndex, 0);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_TRUE(fake.posted.empty());
    // Without a sync input (syncIn 0), no input is the sync input.
    r.syncIn = nullptr;
    recProc(nullptr, INPUT_DATA, &r, 0xF8, TEMPRA_INJECTED);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_TRUE(fake.posted.empty());
}

TEST_F(RecProcTest, TheMasksChooseChannelsAndTypes) {
    struct Case {
        uint16_t channelMask, typeMask;
        uint32_t message;
        bool recorded;
    };
    const Case cases[] = {
        {0x0001, CHANNEL_TYPES, 0x40B0, true},   // channel 1 (nibble 0)
        {0x0001, CHANNEL_TYPES, 0x40B1, false},
        {0x0001, CHANNEL_TYPES, 0x40BF, false},
        {0x8000, CHANNEL_TYPES, 0x40BF, true},
        {0xFFFF, 0x0800, 0x40B3, true},          // controllers only
        {0xFFFF, 0x0800, 0x05C3, false},
        {0xFFFF, 0x0800, 0x403CA3, false},       // poly pressure is type 10
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.message);
        r.recIndex = 0;
        r.inputChannelMask = c.channelMask;
        r.inputTypeMask = c.typeMask;
        live(c.message);
        EXPECT_EQ(r.recIndex, c.recorded ? 2 : 0);
    }
}

uint32_t filterSaw = 0;
uint32_t TEMPRA_CALL consumeControllers(uint32_t message) {
    filterSaw = message;
    return (message & 0xF0) == 0xB0;
}

TEST_F(RecProcTest, TheInputFilterSeesEveryMessageAndKeepsWhatItConsumes) {
    r.inputFilter = consumeControllers;
    r.inputChannelMask = 0; // the filter comes before the masks
    r.syncIn = SYNC_INPUT;
    r.notifyMask = 1u << TEMPRA_NOTIFY_SYNC_INPUT;
    live(0xF8, SYNC_INPUT);
    EXPECT_EQ(filterSaw, 0xF8u);
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_SYNC_INPUT), std::vector<uint32_t>{0xF8});

    r.inputChannelMask = 0xFFFF;
    r.thruOn = 1;
    r.armed[0] = 1;
    live(0x7F07B0);
    EXPECT_EQ(filterSaw, 0x7F07B0u);
    EXPECT_EQ(r.recIndex, 0);
    EXPECT_TRUE(fake.sent.empty());
    live(0x05C0);
    EXPECT_EQ(recorded(), std::vector<std::string>{"0 12 5C0"});
    EXPECT_EQ(sentMessages(), std::vector<uint32_t>{0x05C0});
}

TEST_F(RecProcTest, TheNoteMapRemapsOrDropsNotesForRecordingAndThru) {
    r.noteMapOn = 1;
    for (unsigned note = 0; note < 128; ++note)
        r.noteMap[note] = static_cast<uint8_t>(note);
    r.noteMap[36] = 38;
    r.noteMap[42] = 0x80 | 42; // dropped
    r.noteMap[7] = 9;          // not applied to controller 7
    r.thruOn = 1;
    r.armed[0] = 1;
    live(0x642490);
    live(0x642A90);
    live(0x2A80);
    live(0x6407B3);
    live(0x3C2480);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"0 9 642690 1", "0 11 6407B3"}));
    EXPECT_EQ(sentMessages(), (std::vector<uint32_t>{0x642690, 0x6407B0, 0x3C2680}));
    EXPECT_EQ(globals.recordBusy, 0) << "a dropped note leaves recordBusy clear";
}

TEST_F(RecProcTest, RecordBusyHoldsTheHostsQueueOffWhileAMessageIsHandled) {
    r.thruOn = 1;
    r.armed[0] = 1;
    std::vector<int32_t> busyDuringSend;
    fake.duringSend = [&] {
        busyDuringSend.push_back(globals.recordBusy);
        queueMidiMessage(0, 0x7F07B0, &r);
    };
    live(0x643C90);
    fake.duringSend = nullptr;
    EXPECT_EQ(busyDuringSend, std::vector<int32_t>{1});
    EXPECT_EQ(r.queueWrite, 0) << "QueueMidiMessage was refused";
    EXPECT_EQ(globals.recordBusy, 0);
    queueMidiMessage(0, 0x7F07B0, &r);
    EXPECT_EQ(r.queueWrite, 1);
}

TEST_F(RecProcTest, InputThatIsNotAMidiMessageIsIgnored) {
    r.thruOn = 1;
    r.armed[0] = 1;
    r.inputTypeMask = 0xFFFF & ~0x8000;
    r.inputFilter = consumeControllers;
    filterSaw = 0;
    notifyAll();
    // From an input, a status byte below 0x80 is a stray data byte: not
    // filtered, recorded (as a note-off or a song event) or echoed.
    for (uint32_t message : {0x3C40u, 0x643C00u, 0x7F07u})
        live(message);
    EXPECT_EQ(filterSaw, 0u);
    // Input messages other than open, data and long data do nothing.
    recProc(INPUT, 0x3C2 /* close */, &r, 0x643C90, LIVE_STAMP);
    recProc(INPUT, 0x3C5 /* error */, &r, 0x643C90, LIVE_STAMP);
    // A long-data message without a header.
    recProc(INPUT, INPUT_LONG_DATA, &r, 0, LIVE_STAMP);
    // No record: nothing, and the current record stays.
    recProc(INPUT, INPUT_DATA, nullptr, 0x643C90, LIVE_STAMP);
    EXPECT_EQ(globals.currentPlayer.load(), &r);
    EXPECT_EQ(r.recIndex, 0);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_TRUE(fake.posted.empty());
}

TEST_F(RecProcTest, TheHostsInjectedMessagesAreRecordedAsSongEventsButNotEchoed) {
    r.thruOn = 1;
    r.armed[0] = 1;
    r.inputTypeMask = 0x7FFF;
    inject(0x0C07);     // kind 0: tempo bytes 5-7
    inject(0x000570);   // kind 7: transpose to 5
    inject(0x000180);   // kind 8: play switch on (an injected note-off is a note-on of velocity 0)
    inject(0x7F07B0);   // a controller
    inject(0x000030);   // kind 3: a host event is 16 bytes, no 8-byte event
    inject(0x000050);   // kind 5: not in the stream format
    EXPECT_EQ(recorded(), (std::vector<std::string>{"0 0 C07", "0 7 570", "0 8 180", "0 11 7F07B0"}));
    EXPECT_TRUE(fake.sent.empty());
}

TEST_F(RecProcTest, OpeningAnInputForgetsTheHeldKeys) {
    globals.heldKeys = -1;
    recProc(INPUT, INPUT_OPEN, &r, 0, 0);
    EXPECT_EQ(globals.heldKeys, 0);
}

} // namespace
} // namespace tempra::test
