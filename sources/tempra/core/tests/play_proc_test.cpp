// PlayProc: 5-ms steps, the coarse clock, resync, status reports, count-in
// and pre-roll.
#include <cstring>
#include "player_fixture.h"
#include "send_queue.h"

namespace tempra::test {
namespace {

using PlayProcTest = PlayerTest;

TEST_F(PlayProcTest, EachCallCoversMsPerCallInFiveMillisecondSteps) {
    struct Case {
        uint32_t msPerCall;
        int calls;
        uint32_t songMs;
        int32_t tick; // one tick per step at the fixture's tempo
    };
    const Case cases[] = {
        {5, 3, 15, 2}, {10, 1, 10, 1}, {12, 1, 15, 2}, // 12 ms: three steps, the next call starts 3 ms on
        {12, 2, 30, 5}, {0, 4, 0, -1},                 // 0 ms: no step at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.msPerCall << " ms per call, " << c.calls << " calls");
        r.songMs = 0;
        r.tick = -1;
        r.msPerCall = c.msPerCall;
        call(c.calls);
        EXPECT_EQ(r.songMs, c.songMs);
        EXPECT_EQ(r.tick, c.tick);
        EXPECT_EQ(globals.playBusy, 0);
    }
}

TEST_F(PlayProcTest, TargetTickFollowsTheWholeBeatsOfTheTempo) {
    // 120 BPM at 48 ticks per quarter note: tempo divisor 60000 / 48.
    r.tempoDivisor = 1250;
    r.tempo = 0x3278; // 120.5: the hundredths take no part
    r.tick = 0;
    std::vector<int32_t> ticks;
    for (int i = 0; i < 6; ++i) {
        call();
        ticks.push_back(r.tick);
    }
    // Steps at 0, 5, 10, ... ms: the target is 0 at 0 and 5 ms and 1 at 10 ms (0.96 rounds up).
    EXPECT_EQ(ticks, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
}

TEST_F(PlayProcTest, HoldPlaybackOnlyMakesTheRecordCurrent) {
    Track song;
    song.note(0, shortMessage(0x90, 60, 100), 10).end(100);
    attach(0, song);
    r.holdPlayback = 1;
    notifyAll();
    const auto before = std::make_unique<PlayerRecord>(r);
    PlayerRecord other{};
    enter(&other);
    call(3);
    EXPECT_EQ(globals.currentPlayer.load(), &r);
    EXPECT_EQ(std::memcmp(before.get(), &r, sizeof r), 0);
    EXPECT_TRUE(fake.trace.empty());
    playProc(nullptr); // a null record is refused
    EXPECT_EQ(globals.currentPlayer.load(), &r);
}

TEST_F(PlayProcTest, QueueRefusesMessagesWhilePlayProcRuns) {
    Track song;
    song.note(0, shortMessage(0x90, 60, 100), 10).end(100);
    attach(0, song);
    fake.duringSend = [this] { queueMidiMessage(0, shortMessage(0xB0, 7, 100), &r); };
    call();
    EXPECT_EQ(r.queueWrite, 0) << "queued during the step loop";
    fake.duringSend = nullptr;
    queueMidiMessage(0, shortMessage(0xB0, 7, 100), &r);
    EXPECT_EQ(r.queueWrite, 1);
}

TEST_F(PlayProcTest, ResyncRederivesTheClockFromTheTick) {
    r.tick = 100;
    r.songMs = 0;
    r.resyncRequest = 1;
    r.statusCountdown = 3;
    call();
    // songMs of tick 100 is 100 * 600 / 120 = 500; one step follows.
    EXPECT_EQ(r.songMs, 505u);
    EXPECT_EQ(r.tick, 100);
    EXPECT_EQ(r.resyncRequest, 0);
    EXPECT_EQ(r.statusCountdown, 19);
}

TEST_F(PlayProcTest, StatusReportEveryTwentySteps) {
    r.notifyMask = 1u << TEMPRA_NOTIFY_STATUS;
    r.chainIndex = 3;
    call(20);
    EXPECT_TRUE(fake.posted.empty());
    call(1);
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_STATUS), (std::vector<uint32_t>{3}));
    call(20);
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_STATUS), (std::vector<uint32_t>{3, 3}));
}

TEST_F(PlayProcTest, CountInAndPreRollClickThenPostCode22) {
    struct Case {
        uint8_t beats;
        uint32_t preRoll;
        std::vector<std::pair<int, uint32_t>> clicks; // call number, message
        int callOf22;
    };
    const uint32_t normal = shortMessage(0x99, 37, 80);
    const uint32_t accent = shortMessage(0x99, 36, 120);
    const Case cases[] = {
        // No click for the first beat; beats 2-4 click at countInTicks 48, 96, 144; code 22 at 192.
        {4, 0, {{48, normal}, {96, normal}, {144, normal}}, 192},
        // With a pre-roll the end of the last beat clicks too (an accent: a bar from barOrigin).
        {4, 1, {{48, normal}, {96, normal}, {144, normal}, {192, accent}}, 193},
        {2, 3, {{48, normal}, {96, normal}}, 99},
        {0, 2, {}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.beats) << " beats, pre-roll " << c.preRoll);
        resetGlobals();
        fake.clear();
        std::memset(r.noteOffSlots, 0, sizeof r.noteOffSlots);
        Track song;
        song.note(0, shortMessage(0x90, 60, 100), 10).end(100);
        attach(0, song, 0x01);
        r.songMs = 0;
        r.tick = -1;
        r.countInBeats = c.beats;
        r.countInTicks = 0;
        r.preRollTicks = c.preRoll;
        r.metronomeMidi = 1;
        r.notifyMask = 1u << TEMPRA_NOTIFY_PLAY_STARTS;

        std::vector<std::pair<int, uint32_t>> clicks;
        int callOf22 = 0;
        for (int n = 1; n <= 400 && callOf22 == 0; ++n) {
            const size_t sent = fake.sent.size();
            call();
            for (size_t i = sent; i < fake.sent.size(); ++i)
                clicks.emplace_back(n, fake.sent[i].message);
            if (!fake.posted.empty())
                callOf22 = n;
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(callOf22, c.callOf22);
        EXPECT_EQ(fake.timers.size(), c.clicks.size());
        EXPECT_EQ(r.tick, -1) << "no song tick during count-in and pre-roll";
        EXPECT_EQ(r.songMs, 0u) << "the clock restarts at the tick";
        // The next call plays the song's first tick.
        fake.clear();
        call();
        EXPECT_EQ(r.tick, 0);
        EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, shortMessage(0x91, 60, 100)}}));
    }
}

} // namespace
} // namespace tempra::test
