// The per-tick, external and time-code procedures: AccuratePlayProc,
// ExtPlayProc and AccurateMtcProc.
#include <cstring>
#include "accurate_play.h"
#include "external_play.h"
#include "player_fixture.h"
#include "time_math.h"
#include "timer_fixture.h"

namespace tempra::test {
namespace {

constexpr uint32_t NO_EVENT = 0; // AccuratePlayProc without a timer event to re-time

// Each call of accurate advances playback by one call of accuratePlayProc, with no timer event to
// re-time.
class AccuratePlayTest : public PlayerTest {
protected:
    void accurate(int times = 1) {
        for (int i = 0; i < times; ++i)
            accuratePlayProc(NO_EVENT, &r);
    }
};

// Six calls reach tick 5, and each tick's events go out in its own call. Both notes that end at
// tick 2 are released in that call.
TEST_F(AccuratePlayTest, EachCallPlaysExactlyTheNextTick) {
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 2).note(1, shortMessage(0x90, 62, 100), 1).note(5, shortMessage(0x90, 64, 100), 1).end(100);
    attach(0, track);
    accurate(6);
    EXPECT_EQ(r.tick, 5);
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"0 out 1 643C90", "1 out 1 643E90", "2 out 1 3C90",
                                                       "2 out 1 3E90", "5 out 1 644090"}));
}

// A clock goes out every resolution / 24 ticks: every 4 ticks at 96 and every 2 at 48. Thirteen
// calls from tick -1 cover ticks 0-12.
TEST_F(AccuratePlayTest, MidiClockEveryResolutionOver24Ticks) {
    r.syncOut = SYNC;
    r.syncFlags = TEMPRA_SYNC_CLOCK;
    struct Case {
        uint16_t resolution;
        std::vector<std::string> clocks;
    };
    const Case cases[] = {
        {96, {"0 out 3 F8", "4 out 3 F8", "8 out 3 F8", "12 out 3 F8"}},
        {48, {"0 out 3 F8", "2 out 3 F8", "4 out 3 F8", "6 out 3 F8", "8 out 3 F8", "10 out 3 F8", "12 out 3 F8"}},
    };
    for (const Case &c : cases) {
        fake.clear();
        r.resolution = c.resolution;
        r.tick = -1;
        accurate(13);
        EXPECT_EQ(traced("out"), c.clocks) << c.resolution;
    }
}

TEST_F(AccuratePlayTest, CountInAndPreRollThenTheFirstTickInTheCallThatEndsThem) {
    struct Case {
        uint8_t beats;
        uint32_t preRoll;
        std::vector<uint32_t> clicksAt; // countInTicks of the clicks
        int startCall;                  // the call that posts code 22 and plays tick 0
    };
    // Four beats click at countInTicks 48, 96 and 144, and the next call starts play. With a
    // pre-roll of 10 the boundary at 192 clicks as well and tick 0 comes on call 202. With no
    // beats, only the pre-roll calls pass before tick 0.
    const Case cases[] = {
        {4, 0, {48, 96, 144}, 192},
        // With a pre-roll the last boundary clicks too and plays nothing, as
        // under PlayProc; the pre-roll's last call plays tick 0.
        {4, 10, {48, 96, 144, 192}, 202},
        {0, 3, {}, 3},
        {1, 0, {}, 48},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.beats) << " beats, pre-roll " << c.preRoll);
        fake.clear();
        Track track;
        track.note(0, shortMessage(0x90, 60, 100), 1).end(100);
        attach(0, track);
        r.tick = -1;
        r.countInTicks = 0;
        r.countInBeats = c.beats;
        r.preRollTicks = c.preRoll;
        r.metronomeOn = 1;
        r.metronomeMidi = 1;
        r.notifyMask = 1u << TEMPRA_NOTIFY_PLAY_STARTS;
        std::vector<uint32_t> clicks;
        // Every call before startCall that sends anything counts as a click, and its countInTicks
        // is noted.
        for (int call = 1; call < c.startCall; ++call) {
            const size_t sent = fake.sent.size();
            accurate();
            if (fake.sent.size() != sent)
                clicks.push_back(r.countInTicks);
        }
        EXPECT_EQ(clicks, c.clicksAt);
        EXPECT_TRUE(fake.posted.empty());
        EXPECT_EQ(r.tick, -1);
        accurate();
        EXPECT_EQ(postedValues(TEMPRA_NOTIFY_PLAY_STARTS).size(), 1u);
        EXPECT_EQ(r.tick, 0);
        // The start call posts PLAY_STARTS once and clears both countInBeats and preRollTicks.
        EXPECT_EQ(r.countInBeats, 0);
        EXPECT_EQ(r.preRollTicks, 0u);
        ASSERT_FALSE(fake.sent.empty());
        EXPECT_EQ(fake.sent.back().message, shortMessage(0x90, 60, 100)) << "tick 0 is played in the same call";
    }
}

// After chain entry 0 ends at tick 4, the next call jumps to entry 1 at tick 96 and posts CHAIN
// with value 1. No song position is sent despite the sync flags.
TEST_F(AccuratePlayTest, AChainJumpSendsNoSongPosition) {
    r.syncOut = SYNC;
    r.syncFlags = TEMPRA_SYNC_SONG_POSITION | TEMPRA_SYNC_START_AFTER_SPP;
    r.chainMode = 1;
    r.chainEnd = 2;
    r.chain[0] = {0, 4, {}};
    r.chain[1] = {96, 200, {}};
    Track track;
    track.note(96, shortMessage(0x90, 60, 100), 1).end(300);
    attach(0, track);
    notifyAll();
    accurate(5);
    EXPECT_EQ(r.tick, 96);
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_CHAIN), (std::vector<uint32_t>{1}));
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"96 out 1 643C90"}));
}

// While playback is held the record stays byte for byte the same, yet the call still makes r the
// current player in place of the one entered.
TEST_F(AccuratePlayTest, HoldPlaybackChangesNothing) {
    r.holdPlayback = 1;
    r.countInBeats = 2;
    PlayerRecord before;
    std::memcpy(&before, &r, sizeof r);
    PlayerRecord other{};
    enter(&other);
    accurate(3);
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
    EXPECT_EQ(globals.currentPlayer.load(), &r);
}

// AccuratePlayProc on a real engine timer event: the event's period
// follows the tempo from the call after the one that changed it.
class AccurateTimerTest : public TimerTest {
protected:
    AccurateTimerTest() {
        tempra_stream::prepareToPlay(*record, 96, 5, 120);
        record->outHandle[0] = reinterpret_cast<void *>(1);
        record->notifyWindow = reinterpret_cast<void *>(0x1234);
        record->notifyMask = (1u << TEMPRA_NOTIFY_TEMPO) | (1u << TEMPRA_NOTIFY_TIME_SIGNATURE);
    }
    // The callback the host hands to the event: AccuratePlayProc, noting
    // when it was called.
    static void TEMPRA_CALL playTick(uint32_t id, uint32_t, uintptr_t user, uintptr_t, uintptr_t) {
        auto &test = *reinterpret_cast<AccurateTimerTest *>(user);
        test.calls.at.push_back(test.timers.now());
        accuratePlayProc(id, test.record.get());
    }
    // The periodic event starts at the tick length of the record's tempo and resolution, and its
    // id is kept in prepared.
    uint32_t prepareTicks() {
        const uint32_t id = prepareTimerEvent(delayFromTempoAndRes(record->tempo, record->resolution), playTick,
                                              reinterpret_cast<uintptr_t>(this), TEMPRA_TIMER_PERIODIC, nullptr, 0);
        prepared.push_back(id);
        return id;
    }

    std::unique_ptr<PlayerRecord> record = std::make_unique<PlayerRecord>();
};

TEST_F(AccurateTimerTest, TheEventFollowsTheTempoFromTheCallAfterATempoEventOrALoopWrap) {
    const double tick120 = delayFromTempoAndRes(120, 96); // 5208.33 us
    const double tick60 = delayFromTempoAndRes(60, 96);   // 10416.67 us
    struct Case {
        const char *what;
        bool tempoEvent;       // at tick 3
        uint32_t usPerQuarter; // of the tempo event
        bool loop;             // loop ticks 1-3, at tempo 60
        size_t changingCall;   // the call at whose end the period changes
        double laterUs;        // the spacing of the calls after it
        std::vector<uint32_t> posted;
    };
    // A tempo of 1000000 us per quarter is 60, posted as 0x3C. The call that plays tick 3, or that
    // wraps at tick 4, still comes on the old period, and the spacing after it is tick60. The wrap
    // also posts loopTempo and loopTimeSig.
    const Case cases[] = {
        {"tempo event at tick 3", true, 1000000, false, 4, tick60, {0x3C}},
        {"loop wrap at tick 4", false, 0, true, 5, tick60, {0x3C, 0x0304}},
        // A tempo word of 0 gives no delay: the event keeps its period.
        {"tempo event without a tempo", true, 0, false, 4, tick120, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Track track;
        if (c.tempoEvent)
            track.tempo(3, c.usPerQuarter);
        track.end(100);
        tempra_stream::attach(*record, 0, track, 0x00);
        record->tick = -1;
        record->tempo = 120;
        record->barOrigin = 0;
        record->loopOn = c.loop;
        record->loopStart = c.loop ? 0 : tempra_stream::maxTick;
        record->loopEnd = c.loop ? 3 : tempra_stream::maxTick;
        record->loopTempo = 60;
        record->loopTimeSig = 0x0304;
        record->tracks[0].loopEvent = track.firstFrom(1);
        fake.clear();
        calls.at.clear();
        const uint32_t id = prepareTicks();
        start(id);
        runUntilCalls(8);
        EXPECT_EQ(killTimerEvent(id), 1u);
        const std::vector<double> times = callTimesUs(base);
        ASSERT_EQ(times.size(), 8u);
        // Calls before the change arrive at whole multiples of tick120 from the start; after it,
        // only the gap between calls is checked.
        for (size_t k = 0; k < c.changingCall; ++k)
            EXPECT_NEAR(times[k], (k + 1) * tick120, ON_TIME_US) << "call " << k;
        for (size_t k = c.changingCall; k < times.size(); ++k)
            EXPECT_NEAR(times[k] - times[k - 1], c.laterUs, 1.0) << "call " << k;
        std::vector<uint32_t> posted;
        for (const PostedMessage &message : fake.posted)
            posted.push_back(message.value);
        // Only the leading posts are compared, so later posts do not matter.
        posted.resize(std::min(posted.size(), c.posted.size()));
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(record->resyncRequest, 0);
    }
}

class ExternalPlayTest : public PlayerTest {};

// A second call at tick 48 sends clock, click and position report again but not the track's note.
// extPlayProc never advances r.tick itself.
TEST_F(ExternalPlayTest, TwiceAtTheSameTickSendsTheEventsOnceButRepeatsSyncClickAndReport) {
    Track track;
    track.note(48, shortMessage(0x90, 60, 100), 10).end(100);
    attach(0, track);
    r.syncOut = SYNC;
    r.syncFlags = TEMPRA_SYNC_CLOCK;
    r.metronomeOn = 1;
    r.metronomeMidi = 1;
    r.metronomePort = 1;
    r.notifyMask = 1u << TEMPRA_NOTIFY_POSITION;
    r.tick = 48;
    extPlayProc(&r);
    extPlayProc(&r);
    EXPECT_EQ(r.tick, 48) << "the host moves the tick";
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"48 out 3 F8", "48 out 2 502599", "48 out 1 643C90",
                                                       "48 out 3 F8", "48 out 2 502599"}));
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_POSITION), (std::vector<uint32_t>{48, 48}));
}

TEST_F(ExternalPlayTest, SyncModeOneSendsTimeCodeInsteadOfClock) {
    r.syncOut = SYNC;
    r.syncMode = 1;
    r.mtcFps = 25;
    r.tick = 2;
    struct Case {
        uint16_t flags;
        std::vector<std::string> sent;
    };
    // With syncMode 1 and the MTC flag, a quarter frame goes out every 10 ms at 25 fps, so 20 ms
    // give pieces 0 and 1. With only the clock flag nothing is sent, not even clock.
    const Case cases[] = {
        {TEMPRA_SYNC_MTC | TEMPRA_SYNC_CLOCK, {"2 out 3 F1", "2 out 3 10F1"}},
        {TEMPRA_SYNC_CLOCK, {}},
    };
    for (const Case &c : cases) {
        fake.clear();
        r.syncFlags = c.flags;
        r.mtcPiece = 0;
        for (fake.nowMs = 0; fake.nowMs < 20; ++fake.nowMs) // a quarter frame every 10 ms at 25 fps
            extPlayProc(&r);
        EXPECT_EQ(traced("out"), c.sent) << c.flags;
    }
}

TEST_F(ExternalPlayTest, HasNoCountInPreRollOrSongEndAndWrapsTheLoopWithoutResync) {
    Track track;
    track.note(0, shortMessage(0x90, 60, 100), 1).note(96, shortMessage(0x90, 62, 100), 1).end(200);
    attach(0, track);
    loop(track, 95, 143);
    r.countInBeats = 2;
    r.preRollTicks = 5;
    r.songEnd = 48;
    r.notifyMask = (1u << TEMPRA_NOTIFY_SONG_END) | (1u << TEMPRA_NOTIFY_PLAY_STARTS);
    r.tick = 0;
    extPlayProc(&r);
    // A jump past loopEnd 143 wraps to 96, one past loopStart 95, without setting resyncRequest.
    // No count-in, pre-roll or song-end post occurs.
    r.tick = 144; // the host's clock passed the loop end
    extPlayProc(&r);
    EXPECT_EQ(r.tick, 96);
    EXPECT_EQ(r.resyncRequest, 0);
    // The wrap ends the sounding note at the loop start, then plays tick 96.
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"0 out 1 643C90", "95 out 1 3C90", "96 out 1 643E90"}));
    EXPECT_TRUE(fake.posted.empty());
}

// A held record sends nothing, not even clock, and changes no byte of the record.
TEST_F(ExternalPlayTest, HoldPlaybackChangesNothing) {
    r.holdPlayback = 1;
    r.syncOut = SYNC;
    r.syncFlags = TEMPRA_SYNC_CLOCK;
    r.tick = 0;
    PlayerRecord before;
    std::memcpy(&before, &r, sizeof r);
    extPlayProc(&r);
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
    EXPECT_TRUE(fake.sent.empty());
}

TEST_F(ExternalPlayTest, AccurateMtcProcSendsTheDueQuarterFrameWhateverTheRecordSays) {
    r.syncOut = SYNC;
    r.syncFlags = 0;
    r.holdPlayback = 1;
    r.mtcFps = 25;
    // At 25 fps a frame is 40 ms, so an offset of 80 ms is frame 2.
    r.mtcOffsetMs = 80; // frame 2, where a cycle of pieces begins
    for (fake.nowMs = 0; fake.nowMs < 80; ++fake.nowMs)
        accurateMtcProc(&r);
    // This call with a null record adds nothing to the eight pieces. The pieces were sent although
    // syncFlags is 0 and playback is held.
    accurateMtcProc(nullptr);
    // Pieces 0-7 one every 10 ms: frame 2, then zeros, rate code 0.
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"-1 out 3 2F1", "-1 out 3 10F1", "-1 out 3 20F1",
                                                       "-1 out 3 30F1", "-1 out 3 40F1", "-1 out 3 50F1",
                                                       "-1 out 3 60F1", "-1 out 3 70F1"}));
}

} // namespace
} // namespace tempra::test
