// Step recording: chords on one step, heldKeys, the step moving on, the
// loop end and what is not recorded.
#include "recorder_fixture.h"

namespace tempra::test {
namespace {

class StepRecordingTest : public RecorderTest {
protected:
    StepRecordingTest() {
        r.recordMode = TEMPRA_RECORD_STEP;
        r.stepLength = 24;
        r.tick = 48;
        r.notifyMask = (1u << TEMPRA_NOTIFY_POSITION) | (1u << TEMPRA_NOTIFY_NOTE_RECORDED) |
                       (1u << TEMPRA_NOTIFY_PUNCH_OUT) | (1u << TEMPRA_NOTIFY_BUFFER_RESTART);
    }
    // The notifications as "<code> <value>".
    std::vector<std::string> posts() const {
        std::vector<std::string> lines;
        for (const PostedMessage &message : fake.posted)
            lines.push_back(std::to_string(message.code) + " " + std::to_string(message.value));
        return lines;
    }
};

TEST_F(StepRecordingTest, AChordFallsOnOneStepAndItsLastReleaseMovesOn) {
    live(0x643C90);
    live(0x644090);
    live(0x644390);
    live(0x3C80);
    live(0x4090); // a note-on of velocity 0 is a release too
    EXPECT_EQ(r.tick, 48);
    EXPECT_EQ(globals.heldKeys, 1);
    live(0x4380);
    EXPECT_EQ(r.tick, 72);
    EXPECT_EQ(globals.heldKeys, 0);
    live(0x644590);
    live(0x4580);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"48 9 643C90 24", "48 9 644090 24", "48 9 644390 24",
                                                    "72 9 644590 24"}));
    // Code 24 comes while the buffer is at its start; code 23 names each note's word.
    EXPECT_EQ(posts(), (std::vector<std::string>{"24 0", "23 0", "23 3", "23 6", "0 72", "23 9", "0 96"}));
}

TEST_F(StepRecordingTest, AReleaseWithoutAHeldKeyIsIgnored) {
    // A key pressed before recording began is released during it: the
    // next single note still moves the step on.
    live(0x3C80);
    EXPECT_EQ(globals.heldKeys, 0);
    EXPECT_EQ(r.tick, 48);
    live(0x644090);
    live(0x4080);
    EXPECT_EQ(r.tick, 72);
    live(0x644390);
    live(0x644590);
    live(0x4380);
    live(0x4580);
    EXPECT_EQ(r.tick, 96) << "a chord moves on at its last release";
}

TEST_F(StepRecordingTest, NothingIsRecordedOnceTheLoopEndIsReached) {
    r.loopEnd = 72;
    r.recIndex = 3; // no code 24
    live(0x643C90);
    live(0x3C80);
    EXPECT_EQ(r.tick, 72);
    live(0x644090);
    live(0x4080);
    EXPECT_EQ(r.recIndex, 6);
    EXPECT_EQ(posts(), (std::vector<std::string>{"23 3", "0 72", "10 0", "10 0"}));
}

TEST_F(StepRecordingTest, OnlyNotesAreRecordedAtTheStepNotBeforeTheLoopStart) {
    r.loopStart = 99;
    live(0x7F07B0);
    live(0x2050E0);
    inject(0x643C90);
    inject(0x3C90); // the host's note-off is a note-on of velocity 0
    EXPECT_EQ(recorded(), std::vector<std::string>{"100 9 643C90 24"});
    EXPECT_EQ(r.tick, 72);
}

TEST_F(StepRecordingTest, AFollowedTrackOf64ReservesWordsAndCountsNoKeys) {
    r.followedTrack = 64;
    live(0x643C90);
    live(0x3C80);
    EXPECT_EQ(r.recIndex, 5);
    EXPECT_EQ(globals.heldKeys, 0);
    EXPECT_EQ(r.tick, 48);
}

TEST_F(StepRecordingTest, InCycleRecordingTheBufferStartIsNotReported) {
    r.recordMode = TEMPRA_RECORD_STEP | TEMPRA_RECORD_CYCLE;
    live(0x643C90);
    EXPECT_EQ(posts(), std::vector<std::string>{"23 0"});
}

} // namespace
} // namespace tempra::test
