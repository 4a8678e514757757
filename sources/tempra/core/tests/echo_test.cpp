// Echo repeats: scheduling, velocity and note factors, dispatch, mepFree and
// the blocks they live in.
#include "echo.h"
#include "player_fixture.h"

namespace tempra::test {
namespace {

// The fixture reads the global echo list directly, so each test checks the repeats that were
// scheduled and not only what was sent.
class EchoTest : public PlayerTest {
protected:
    // (note, velocity, due tick) of every node in the echo list.
    struct Repeat {
        uint32_t note, velocity;
        int32_t due;
        bool operator==(const Repeat &) const = default;
    };
    static std::vector<Repeat> repeats() {
        std::vector<Repeat> list;
        for (const EchoNode *node = globals.echoList; node; node = node->next)
            list.push_back({(node->message >> 8) & 0xFF, (node->message >> 16) & 0xFF, node->dueTick});
        return list;
    }
};

TEST_F(EchoTest, RepeatsScaleVelocityAndNote) {
    struct Case {
        const char *what;
        uint8_t repeats, velocityFactor;
        int8_t noteFactor;
        uint8_t note;
        std::vector<std::pair<uint32_t, uint32_t>> notes; // note, velocity of each repeat
    };
    // In the halving case the velocities go 100*64/128 = 50, then 25, 12, 6, 3 and 1, truncating
    // each time. The next would be 0, so these six are all the repeats of the eight asked for.
    const Case cases[] = {
        {"plain", 3, 128, 0, 60, {{60, 100}, {60, 100}, {60, 100}}},
        {"note factor 12", 3, 128, 12, 60, {{65, 100}, {71, 100}, {77, 100}}},
        {"halving stops at velocity 0", 8, 64, 0, 60, {{60, 50}, {60, 25}, {60, 12}, {60, 6}, {60, 3}, {60, 1}}},
        {"velocity factor 0: no echo", 3, 0, 0, 60, {}},
        {"velocity limited to 127", 2, 255, 0, 60, {{60, 127}, {60, 127}}},
        {"note limited to 127", 2, 128, 127, 100, {{127, 100}, {127, 100}}},
        {"note factor -128", 2, 128, -128, 60, {{0, 100}, {0, 100}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first setting is the spacing between repeats, since the expected due ticks below
        // step by 24.
        r.echo[2] = {24, c.repeats, c.velocityFactor, c.noteFactor, 0};
        Track track;
        track.note(1000, shortMessage(0x90, c.note, 100), 10).end(2000);
        attach(2, track);
        scheduleEcho(2, 100, track.event(0));
        std::vector<Repeat> expected;
        // Due ticks count from the note's tick of 1000, so three repeats fall at 1024, 1048 and
        // 1072.
        int32_t due = 1000;
        for (const auto &[note, velocity] : c.notes)
            expected.push_back({note, velocity, due += 24});
        EXPECT_EQ(repeats(), expected);
        // The repeats of one scheduled note share a single block, and no block is allocated when
        // no repeat is scheduled.
        EXPECT_EQ(fake.blocks.size(), c.notes.empty() ? 0u : 1u);
        mepFree();
        EXPECT_TRUE(fake.blocks.empty());
    }
}

TEST_F(EchoTest, RepeatsSoundOnTheTracksChannelAndEndAfterTheNoteDuration) {
    r.echo[5] = {24, 3, 128, 0, 0};
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 10).end(200);
    attach(5, track, 0x13);
    r.tracks[5].transpose = 2; // the repeats take the stored note
    playThrough(100);
    // Each repeat's note-off comes 10 ticks after its start, which is the note's duration. Every
    // line goes to handle 2 on channel 3, as the output byte 0x13 gives.
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"0 out 2 643E93", "10 out 2 3E93", "24 out 2 643C93",
                                                       "34 out 2 3C93", "48 out 2 643C93", "58 out 2 3C93",
                                                       "72 out 2 643C93", "82 out 2 3C93"}));
    EXPECT_EQ(globals.echoList, nullptr);
    EXPECT_TRUE(fake.blocks.empty()) << "the block is freed with its last repeat";
}

TEST_F(EchoTest, MepFreeEndsSoundingRepeatsAndDropsTheRest) {
    r.echo[0] = {24, 3, 128, 0, 0};
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 30).end(200);
    attach(0, track);
    playThrough(50); // the first repeat sounds (24-54), the second started at 48
    fake.clear();
    mepFree();
    // These are two note-offs of velocity 0, one for each repeat still sounding at tick 50. The
    // third repeat is not yet due and is dropped without a message.
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, 0x3C90}, {OUT0, 0x3C90}}));
    EXPECT_EQ(globals.echoList, nullptr);
    EXPECT_TRUE(fake.blocks.empty());
}

TEST_F(EchoTest, ABlockOutlivesItsRepeatsThatMissedTheirTick) {
    r.echo[0] = {24, 3, 128, 0, 0};
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 10).end(200);
    attach(0, track);
    scheduleEcho(0, 100, track.event(0));
    dispatchEchoes(24); // the first repeat sounds until 34...
    dispatchEchoes(72); // ...but the host moved the song on past it
    dispatchEchoes(82);
    // The velocity-0 entry due at 34 is the first repeat's pending note-off. Neither it nor the
    // repeat due at 48 was sent by the dispatches at 72 and 82.
    EXPECT_EQ(repeats(), (std::vector<Repeat>{{60, 0, 34}, {60, 100, 48}}));
    EXPECT_EQ(fake.blocks.size(), 1u) << "still in use";
    fake.clear();
    mepFree();
    // Only the sounding repeat gets a note-off, and the repeat that never started is dropped.
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, 0x3C90}}));
    EXPECT_TRUE(fake.blocks.empty());
}

TEST_F(EchoTest, NoMemoryMeansNoEcho) {
    fake.failAllocations = true;
    r.echo[0] = {24, 3, 128, 0, 0};
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 10).end(200);
    attach(0, track);
    playThrough(100);
    // Only the note and its note-off go out, because no repeat is scheduled when the block cannot
    // be allocated.
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, 0x643C90}, {OUT0, 0x3C90}}));
    EXPECT_EQ(globals.echoList, nullptr);
}

TEST_F(EchoTest, Track64HasNoEchoSettings) {
    for (EchoSettings &settings : r.echo)
        settings = {24, 3, 128, 0, 0};
    // Nonzero bytes in the field after the settings mean that echo settings read for track 64
    // would not be zero, so exactly two messages show that none were read.
    r.inputFilter = reinterpret_cast<TempraInputFilter>(uintptr_t(0x03030303)); // just past the settings
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 10).end(200);
    attach(64, track);
    playThrough(100);
    EXPECT_EQ(fake.sent.size(), 2u);
    EXPECT_EQ(globals.echoList, nullptr);
}

} // namespace
} // namespace tempra::test
