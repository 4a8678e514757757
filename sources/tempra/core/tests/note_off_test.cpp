// Note-off slots and the host's delayed note-off.
#include "note_off.h"
#include "player_fixture.h"

namespace tempra::test {
namespace {

using NoteOffTest = PlayerTest;

TEST_F(NoteOffTest, ASlotHoldsTheDueTickInTwentyFourBits) {
    bookNoteOff(0x123456, 0x3C93, OUT1, 7);
    const NoteOffSlot &slot = r.noteOffSlots[0];
    // The due tick 0x123456 is split into its low 16 bits, 0x3456, and the 8 bits above them,
    // 0x12.
    EXPECT_EQ(slot.dueTickLow, 0x3456);
    EXPECT_EQ(slot.dueTickHigh, 0x12);
    // The owner is stored one above the 7 that was passed, which leaves 0 to mark a free slot, as
    // the dispatch below shows.
    EXPECT_EQ(slot.owner, 8);
    EXPECT_EQ(slot.message, 0x3C93u);
    EXPECT_EQ(slot.outHandle, OUT1);
    EXPECT_EQ(globals.slotHighWater, 1);

    // One tick before the due tick nothing goes out; at the due tick the message is sent on its
    // handle and the slot is freed.
    r.tick = 0x123455;
    dispatchDue();
    EXPECT_TRUE(fake.sent.empty());
    r.tick = 0x123456;
    dispatchDue();
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT1, 0x3C93}}));
    EXPECT_EQ(slot.owner, 0);
}

// Slots 0 to 8 fall due at tick 10 and slot 9 at tick 50, so the first dispatch empties every slot
// below the top one.
TEST_F(NoteOffTest, DispatchLooksOnlyBelowTheHighWaterMark) {
    for (unsigned note = 0; note < 10; ++note)
        bookNoteOff(note == 9 ? 50 : 10, shortMessage(0x90, uint8_t(note)), OUT0, 0);
    EXPECT_EQ(globals.slotHighWater, 10);
    r.tick = 10;
    dispatchDue();
    EXPECT_EQ(fake.sent.size(), 9u);
    EXPECT_EQ(globals.slotHighWater, 10) << "slot 9 is still in use";
    r.tick = 50;
    dispatchDue();
    EXPECT_EQ(fake.sent.back(), (SentMessage{OUT0, shortMessage(0x90, 9)}));
    EXPECT_EQ(globals.slotHighWater, 0);

    // A freed slot is taken again first.
    bookNoteOff(60, 0x4090, OUT0, 0);
    // Slot 0, the lowest free slot, is taken again, and the mark drops back to one above it.
    EXPECT_EQ(r.noteOffSlots[0].owner, 1);
    EXPECT_EQ(globals.slotHighWater, 1);
}

TEST_F(NoteOffTest, TheFirstFreeSlotIsTakenEvenWhenTheHostFreedIt) {
    for (uint32_t note = 0; note < TEMPRA_NOTE_OFF_SLOTS; ++note)
        bookNoteOff(100, shortMessage(0x90, uint8_t(note)), OUT0, 0);
    // With every slot in use this booking finds no room, and slot 63 keeps its note.
    bookNoteOff(100, 0x7F90, OUT0, 0); // a 65th: no slot
    EXPECT_EQ(r.noteOffSlots[63].message, shortMessage(0x90, 63));
    r.noteOffSlots[40].owner = 0; // sent and freed by the host
    r.noteOffSlots[7].owner = 0;
    // Slots 7 and 40 are both free; the lower one, 7, is taken first and 40 goes to the next
    // booking.
    bookNoteOff(100, 0x7F90, OUT0, 0);
    EXPECT_EQ(r.noteOffSlots[7].message, 0x7F90u);
    EXPECT_EQ(r.noteOffSlots[7].owner, 1);
    bookNoteOff(100, 0x7E90, OUT0, 0);
    EXPECT_EQ(r.noteOffSlots[40].message, 0x7E90u);
}

TEST_F(NoteOffTest, FlushSendsEveryPendingNoteOffAndReportsTheFollowedTrack) {
    r.followedTrack = 2;
    r.notifyMask = 1u << TEMPRA_NOTIFY_FOLLOWED_NOTE;
    bookNoteOff(100, 0x3C90, OUT0, 1);
    bookNoteOff(200, 0x4091, OUT1, 2);
    bookNoteOff(300, 0x4292, OUT0, 3);
    // Slot 0 is already free, so the flush sends only the two remaining slots.
    r.noteOffSlots[0].owner = 0; // sent meanwhile by a delayed note-off
    flushNoteOffs();
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"-1 out 2 4091", "-1 out 1 4292"}));
    // Only the slot booked for track 2, the followed track, is reported: its message 0x4091
    // carries note 0x40, which is posted as 64.
    EXPECT_EQ(traced("post"), (std::vector<std::string>{"-1 post 2 64"}));
    EXPECT_EQ(globals.slotHighWater, 0);
    for (const NoteOffSlot &slot : r.noteOffSlots)
        EXPECT_EQ(slot.owner, 0);
}

TEST_F(NoteOffTest, DelayedNoteOffSendsTheSlotAndClearsTheMarker) {
    PlayerRecord other{};
    other.notifyWindow = WINDOW;
    other.notifyMessage = 0x9000;
    other.notifyMask = 1u << TEMPRA_NOTIFY_DELAYED_NOTE_OFF;
    NoteOffSlot slot{0, 0, 5, 0x3C90, OUT1};
    DelayedNoteOff request{&other, &slot, 1};
    delayedNoteOffProc(&request);
    EXPECT_EQ(globals.currentPlayer.load(), &other);
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT1, 0x3C90}}));
    EXPECT_EQ(fake.posted, (std::vector<PostedMessage>{{WINDOW, 0x9000, TEMPRA_NOTIFY_DELAYED_NOTE_OFF, 0}}));
    EXPECT_EQ(slot.owner, 0);
    // Clearing active marks the request as handled.
    EXPECT_EQ(request.active, 0u);

    // A request without a record or a slot is refused.
    fake.clear();
    DelayedNoteOff noRecord{nullptr, &slot, 1}, noSlot{&other, nullptr, 1};
    delayedNoteOffProc(nullptr);
    delayedNoteOffProc(&noRecord);
    delayedNoteOffProc(&noSlot);
    EXPECT_TRUE(fake.trace.empty());
    // A refused request leaves its active flag set.
    EXPECT_EQ(noRecord.active, 1u);
}

} // namespace
} // namespace tempra::test
