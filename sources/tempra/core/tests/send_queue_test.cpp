// The send queue: QueueMidiMessage, its refusals, the ring and the drain at
// the next tick.
#include "note_off.h"
#include "player_fixture.h"
#include "send_queue.h"

namespace tempra::test {
namespace {

using SendQueueTest = PlayerTest;

// The ring has 256 entries, so writing entry 255 wraps queueWrite to 0. Draining sends the entries
// in order and brings queueRead to the same place. Each entry keeps the port and the
// TEMPRA_NO_REPORT tag as well as the message.
TEST_F(SendQueueTest, TheRingWrapsAfterEntry255) {
    r.queueRead = r.queueWrite = 254;
    queueMidiMessage(0, 0x401090, &r);
    queueMidiMessage(1, 0x7F07B1, &r);
    EXPECT_EQ(r.queueWrite, 0);
    EXPECT_EQ(r.queue[254].message, 0x401090u);
    EXPECT_EQ(r.queue[255].message, 0x7F07B1u);
    EXPECT_EQ(r.queue[255].port, 1);
    EXPECT_EQ(r.queue[255].tag, TEMPRA_NO_REPORT);
    dispatchDue();
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, 0x401090}, {OUT1, 0x7F07B1}}));
    EXPECT_EQ(r.queueRead, 0);
}

// A call made while a tick or an input message is being handled, while another producer writes, or
// without a record adds nothing to any queue.
TEST_F(SendQueueTest, RefusedWhileBusyOrWithoutARecord) {
    struct Case {
        const char *what;
        int32_t playBusy, recordBusy, writer;
        PlayerRecord *record;
    };
    PlayerRecord other{};
    const Case cases[] = {
        {"PlayProc runs its steps", 1, 0, 0, &other},
        {"RecProc handles a message", 0, 1, 0, &other},
        {"another producer is writing", 0, 0, 1, &other},
        {"no record", 0, 0, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        enter(&r);
        globals.playBusy = c.playBusy;
        globals.recordBusy = c.recordBusy;
        globals.queueWriter = c.writer;
        queueMidiMessage(0, 0x401090, c.record);
        EXPECT_EQ(other.queueWrite, 0);
        EXPECT_EQ(r.queueWrite, 0);
        // In the case where only queueWriter is set, the call has already made the passed record
        // current before refusing; the other cases leave currentPlayer at &r.
        EXPECT_EQ(globals.currentPlayer.load(), c.writer ? &other : &r) << "a refused call leaves the record";
    }
    globals.playBusy = globals.recordBusy = globals.queueWriter = 0;
    queueMidiMessage(0, 0x401090, &other);
    EXPECT_EQ(other.queueWrite, 1);
    EXPECT_EQ(globals.currentPlayer.load(), &other);
}

// One slot always stays empty, so a ring starting at entry 3 takes 255 messages and stops with
// queueWrite at 2, just behind queueRead. The 256th message is refused and nothing pending is
// overwritten.
TEST_F(SendQueueTest, AFullQueueRefusesInsteadOfLosingWhatIsPending) {
    r.queueRead = 3;
    r.queueWrite = 3;
    for (uint32_t i = 0; i < 255; ++i)
        EXPECT_TRUE(queuePut(0x90 | (i << 8), 0, TEMPRA_NO_REPORT)) << i;
    EXPECT_FALSE(queuePut(0x7F0090, 0, TEMPRA_NO_REPORT));
    EXPECT_EQ(r.queueWrite, 2);
    dispatchDue();
    ASSERT_EQ(fake.sent.size(), 255u);
    EXPECT_EQ(fake.sent.front().message, 0x90u);
    EXPECT_EQ(fake.sent.back().message, 0x90u | (254u << 8));
}

TEST_F(SendQueueTest, QueuedMessagesGoOutAtTheNextTickAfterItsNoteOffs) {
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 5).note(5, shortMessage(0x90, 64, 100), 5).end(100);
    attach(0, track);
    playThrough(4);
    queueMidiMessage(1, 0x0A7FB0, &r);
    playThrough(5);
    // At tick 5 the note-off that falls due is sent first, then the queued controller, then the
    // note-on of tick 5.
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"0 out 1 643C90", "5 out 1 3C90", "5 out 2 A7FB0",
                                                       "5 out 1 644090"}));
}

TEST_F(SendQueueTest, TaggedNoteMessagesAreReportedAsThru) {
    struct Case {
        uint32_t message;
        uint8_t tag;
        bool reported;
        uint32_t value;
    };
    // A note message with a tag is reported as thru with its channel nibble replaced by the tag,
    // so 0x643C92 with tag 5 posts 0x643C95. Controllers and untagged messages are sent but not
    // reported.
    const Case cases[] = {
        {0x643C92, 5, true, 0x643C95},   // note-on: the tag replaces the channel
        {0x003C82, 15, true, 0x003C8F},  // note-off
        {0x403CB2, 5, false, 0},         // controllers are not reported
        {0x000090, TEMPRA_NO_REPORT, false, 0},
    };
    r.notifyMask = 1u << TEMPRA_NOTIFY_THRU;
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.message);
        fake.clear();
        ASSERT_TRUE(queuePut(c.message, 7, c.tag)); // port 7 is port 1
        dispatchDue();
        EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT1, c.message}}));
        EXPECT_EQ(postedValues(TEMPRA_NOTIFY_THRU),
                  c.reported ? std::vector<uint32_t>{c.value} : std::vector<uint32_t>{});
    }
}

} // namespace
} // namespace tempra::test
