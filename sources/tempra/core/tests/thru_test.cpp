// MIDI thru: the target track, channel, transpose and levels, the notes
// that end what thru started, the report and the send queue.
#include "recorder_fixture.h"
#include "send_queue.h"

namespace tempra::test {
namespace {

// Each test starts from RecorderTest with thru on and no record buffer, so the fake output holds
// only what thru sends.
class ThruTest : public RecorderTest {
protected:
    ThruTest() {
        r.recBuffer = nullptr; // thru alone
        r.thruOn = 1;
    }
};

// The armed value must be exactly 1. In the first case track 5, armed with 2, is passed over, and
// track 9 (output byte 0x19: port 1, channel 9) sends 0x643C99. Once a channel mask is set, arming
// no longer decides. Track 5 wins because its input channel is 2, the same channel as the incoming
// note.
TEST_F(ThruTest, TheTargetIsTheArmedTrackOrTheTrackOfTheInputChannel) {
    struct Case {
        const char *what;
        uint16_t channelMask;
        uint8_t armed5, armed9, inputChannel5, inputChannel9;
        bool sent;
        void *port;
        uint32_t message;
    };
    const Case cases[] = {
        {"all channels: the first track armed with 1", 0xFFFF, 2, 1, 0, 0, true, OUT1, 0x643C99},
        {"all channels, no track armed with 1: nothing", 0xFFFF, 2, 2, 0, 0, false, nullptr, 0},
        {"some channels: the first track of the channel", 0x0004, 0, 1, 2, 2, true, OUT0, 0x643C95},
        {"some channels, no track of the channel: nothing", 0x0004, 1, 1, 3, 3, false, nullptr, 0},
    };
    r.tracks[5].outputByte = 0x05;
    r.tracks[9].outputByte = 0x19;
    // Every other track listens on channel 15, so in the masked cases only tracks 5 and 9 can
    // match the channel-2 note.
    for (unsigned track = 0; track < TEMPRA_TRACKS; ++track)
        r.inputChannel[track] = 0x0F;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clear();
        r.inputChannelMask = c.channelMask;
        r.armed[5] = c.armed5;
        r.armed[9] = c.armed9;
        r.inputChannel[5] = c.inputChannel5;
        r.inputChannel[9] = c.inputChannel9;
        live(0x643C92);
        const std::vector<SentMessage> sent = {{c.port, c.message}};
        EXPECT_EQ(fake.sent, c.sent ? sent : std::vector<SentMessage>{});
    }
}

TEST_F(ThruTest, TrackIndex64IsNeverATarget) {
    r.armed[64] = 1;
    live(0x643C90);
    EXPECT_TRUE(fake.sent.empty());
}

// Group level counts over 128 and port level over 127, and the result is truncated. 100 × 63 / 127
// = 49.6 gives 49. With both levels, 100 × 64/128 × 63/127 = 24.8 gives 24. Group level 1 leaves
// 0.78, so no note-on goes out.
TEST_F(ThruTest, NoteOnVelocitiesAreScaledByTheTargetsLevels) {
    struct Case {
        const char *what;
        int8_t group;
        uint8_t groupLevel, groupMetersOnly, portLevel, portMetersOnly;
        uint32_t velocityIn, velocityOut; // 0 = nothing sent
    };
    const Case cases[] = {
        {"unity", -1, 128, 0, 127, 0, 100, 100},
        {"group at half", 2, 64, 0, 127, 0, 100, 50},
        {"group level for the meters only", 2, 64, 1, 127, 0, 100, 100},
        {"a group past 7 is none", 9, 64, 0, 127, 0, 100, 100},
        {"port at 63 of 127", -1, 128, 0, 63, 0, 100, 49},
        {"port level for the meters only", -1, 128, 0, 63, 1, 100, 100},
        {"both", 2, 64, 0, 63, 0, 100, 24},
        {"scaled to 0: nothing sent", 2, 1, 0, 127, 0, 100, 0},
        {"above unity: at most 127", 2, 255, 0, 255, 0, 100, 127},
    };
    r.armed[3] = 1;
    r.tracks[3].outputByte = 0x12; // port 1, channel 2
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clear();
        r.trackGroup[3] = c.group;
        r.groupLevel[2] = c.groupLevel;
        r.groupMetersOnly[2] = c.groupMetersOnly;
        r.portLevel[1] = c.portLevel;
        r.portMetersOnly[1] = c.portMetersOnly;
        live(0x3C90 | (c.velocityIn << 16));
        live(0x403C80); // note-off velocities are not scaled
        std::vector<SentMessage> expected;
        // A velocity scaled to 0 drops the note-on, but the note-off still goes out on the
        // target's port and channel.
        if (c.velocityOut)
            expected.push_back({OUT1, 0x3C92 | (c.velocityOut << 16)});
        expected.push_back({OUT1, 0x403C82});
        EXPECT_EQ(fake.sent, expected);
    }
}

// Each message only gets its channel nibble replaced by 3. The transpose of 12 leaves the
// controller and program data bytes alone.
TEST_F(ThruTest, OtherMessagesTakeTheTargetsChannelUnchanged) {
    r.armed[0] = 1;
    r.tracks[0].outputByte = 0x03;
    r.tracks[0].transpose = 12;
    for (uint32_t message : {0x7F07B0u, 0x05C1u, 0x40D2u, 0x2050E3u})
        live(message);
    EXPECT_EQ(sentMessages(), (std::vector<uint32_t>{0x7F07B3, 0x05C3, 0x40D3, 0x2050E3}));
}

// The note-off and the velocity-0 note-on keep their own status and velocity but carry the
// transposed key: 0x3C + 12 = 0x48 and 0x3E + 12 = 0x4A.
TEST_F(ThruTest, NoteOffsEndTheTransposedNoteThatWasSent) {
    r.armed[0] = 1;
    r.tracks[0].outputByte = 0x01;
    r.tracks[0].transpose = 12;
    live(0x643C90); // C4 sounds as C5
    live(0x403C80); // note-off
    live(0x643E90);
    live(0x3E90);   // note-on of velocity 0
    // Stored as a byte, -3 is 253. 0x3C + 253 = 313 wraps to 57 (0x39), the key the next three
    // messages carry.
    r.tracks[0].transpose = static_cast<uint8_t>(-3);
    live(0x3C3C90);
    live(0x203CA0); // polyphonic pressure reaches the sounding note
    live(0x3C80);
    EXPECT_EQ(sentMessages(), (std::vector<uint32_t>{0x644891, 0x404881, 0x644A91, 0x4A91, 0x3C3991, 0x2039A1,
                                                     0x3981}));
}

// Thru remembers, for each held key, the note, port and channel it sent. The release of key 60
// therefore ends 0x41 on port 0, even though track 1 with transpose 7 is now the target.
TEST_F(ThruTest, AKeyHeldWhileTheTargetOrItsTransposeChangesEndsTheNoteItStarted) {
    r.armed[0] = 1;
    r.tracks[0].outputByte = 0x00;
    r.tracks[0].transpose = 5;
    r.tracks[1].outputByte = 0x17;
    live(0x643C90); // sounds 0x41 on port 0 channel 0
    live(0x644090);
    r.tracks[0].transpose = 7;
    r.armed[0] = 0;
    r.armed[1] = 1; // the target moves to track 1
    live(0x3C80);
    live(0x503C90); // a new note goes to the new target
    // Key 64 was pressed under the old target, so its velocity-0 note-on goes out as 0x45 on port
    // 0.
    live(0x4090);
    live(0x3C90);
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, 0x644190}, {OUT0, 0x644590}, {OUT0, 0x4180},
                                                    {OUT1, 0x503C97}, {OUT0, 0x4590}, {OUT1, 0x3C97}}));
}

// 0x78 + 10 = 130 is out of range, so the note is dropped and its note-off with it. 2 + 10 = 12
// goes out as 0x0C.
TEST_F(ThruTest, NotesTransposedPastTheMidiRangeAreNotSent) {
    r.armed[0] = 1;
    r.tracks[0].transpose = 10;
    live(0x647890); // 120 + 10
    live(0x7880);
    live(0x640290);
    r.tracks[0].transpose = static_cast<uint8_t>(-10);
    live(0x640290); // 2 - 10 wraps past 127 as well
    EXPECT_EQ(sentMessages(), std::vector<uint32_t>{0x640C90});
}

// Without a mask the report carries the target's channel, 6. With a mask it carries the note as
// received on input channel 2.
TEST_F(ThruTest, NoteMessagesAreReportedWithTheOutputOrInputChannel) {
    r.tracks[0].outputByte = 0x06;
    r.notifyMask = 1u << TEMPRA_NOTIFY_THRU;
    r.armed[0] = 1;
    live(0x643C92); // all channels: the target's channel
    live(0x7F07B2); // controllers are not reported
    r.inputChannelMask = 0x0004;
    r.inputChannel[0] = 2;
    live(0x3C82); // some channels: the input channel
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_THRU), (std::vector<uint32_t>{0x643C96, 0x3C82}));
}

// A message given to inject rather than live reaches no port, even with track 0 armed.
TEST_F(ThruTest, InjectedMessagesAreNotEchoed) {
    r.armed[0] = 1;
    inject(0x643C90);
    EXPECT_TRUE(fake.sent.empty());
}

// The note waits in queue slot 0, tagged 1 with port 1, until call() runs. Tick -1 makes that call
// tick 0, which stamps the trace.
TEST_F(ThruTest, ThroughTheSendQueueThruGoesOutAtTheNextTick) {
    r.armed[0] = 1;
    r.tracks[0].outputByte = 0x11;
    r.thruViaQueue = 1;
    r.notifyMask = 1u << TEMPRA_NOTIFY_THRU;
    r.tick = -1;
    live(0x643C90);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_EQ(r.queue[0].tag, 1);
    EXPECT_EQ(r.queue[0].port, 1);
    call();
    EXPECT_EQ(traced("out"), std::vector<std::string>{"0 out 2 643C91"});
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_THRU), std::vector<uint32_t>{0x643C91});
}

// In either case the queue is bypassed: the note goes straight out unchanged and queueWrite stays
// at 0.
TEST_F(ThruTest, ThruGoesOutAtOnceWhenTheQueueCannotTakeIt) {
    struct Case {
        const char *what;
        uint8_t recordMode;
        int32_t otherWriter;
    };
    const Case cases[] = {
        {"step recording while recording", TEMPRA_RECORD_STEP, 0},
        {"another producer writes the queue", 0, 1},
    };
    r.armed[0] = 1;
    r.thruViaQueue = 1;
    r.recordingOn = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clear();
        r.recordMode = c.recordMode;
        globals.queueWriter = c.otherWriter;
        live(0x643C90);
        EXPECT_EQ(sentMessages(), std::vector<uint32_t>{0x643C90});
        EXPECT_EQ(r.queueWrite, 0);
    }
}

} // namespace
} // namespace tempra::test
