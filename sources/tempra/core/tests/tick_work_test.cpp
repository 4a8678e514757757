// The tick work under PlayProc: note-offs before new events, loops, chains,
// song end, punch-in, MIDI clock and the metronome; and the variants the
// other play procedures use.
#include <cstring>
#include "metronome.h"
#include "note_off.h"
#include "player_fixture.h"
#include "tick_work.h"

namespace tempra::test {
namespace {

using TickWorkTest = PlayerTest;

// Both notes use key 60 on one channel. At tick 148 the first note's off, sent as a velocity-0
// note-on, must come before the new note-on; sent after it, the off would end the note just
// started.
TEST_F(TickWorkTest, DueNoteOffsGoOutBeforeTheTicksNewNotes) {
    Track track;
    track.note(100, shortMessage(0x90, 60, 100), 48).note(148, shortMessage(0x90, 60, 90), 10).end(200);
    attach(0, track);
    playThrough(160);
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"100 out 1 643C90", "148 out 1 3C90", "148 out 1 5A3C90",
                                                       "158 out 1 3C90"}));
}

// Each track starts one note at tick 0. The expected 65 note-ons against 64 note-offs, the last
// for key 63, show that the note from index 64 starts with no slot left to end it.
TEST_F(TickWorkTest, ANoteStartedWithAllSlotsTakenGetsNoNoteOff) {
    std::vector<Track> tracks(TEMPRA_TRACKS);
    for (unsigned index = 0; index < TEMPRA_TRACKS; ++index) {
        tracks[index].note(0, shortMessage(0x90, uint8_t(index), 100), 10).end(100);
        attach(index, tracks[index]);
    }
    playThrough(20);
    std::vector<uint32_t> noteOffs;
    for (const SentMessage &message : fake.sent) {
        // Bits above the low 16 hold the velocity. A zero there marks the note-offs, which go out
        // as velocity-0 note-ons.
        if ((message.message >> 16) == 0)
            noteOffs.push_back(message.message);
    }
    EXPECT_EQ(fake.sent.size(), 65u + 64u);
    ASSERT_EQ(noteOffs.size(), 64u);
    EXPECT_EQ(noteOffs.back(), shortMessage(0x90, 63)) << "track 64's note keeps sounding";
    EXPECT_EQ(globals.slotHighWater, 0);
}

// The note from tick 96 lasts 200 ticks, so it still sounds when the loop wraps at 192. Its off
// goes out at the wrap, stamped 95, followed by a tempo post restoring 120 before the loop's 60
// BPM event repeats.
TEST_F(TickWorkTest, ALoopRestoresTempoAndTimeSignatureAndPunchesIn) {
    Track track;
    track.note(96, shortMessage(0x90, 60, 100), 200) // still sounding at the wrap
        .tempo(120, 1000000)                        // 60 BPM inside the loop
        .note(150, shortMessage(0x90, 64, 100), 10)
        .end(1000);
    attach(0, track);
    // A loop start of 95 makes each wrap land on tick 96, which is why the positions restart at 96
    // and not 95.
    loop(track, 95, 191);
    r.loopTimeSig = 0x0203; // 3/4
    r.recordingOn = 1;
    r.recordMode = TEMPRA_RECORD_KEEP_ARMED;
    r.reportInterval = 1;
    r.notifyMask = (1u << TEMPRA_NOTIFY_POSITION) | (1u << TEMPRA_NOTIFY_TEMPO) |
                   (1u << TEMPRA_NOTIFY_TIME_SIGNATURE) | (1u << TEMPRA_NOTIFY_PUNCH_IN) |
                   (1u << TEMPRA_NOTIFY_PUNCH_OUT);

    std::vector<uint32_t> positions;
    // Calls continue until 297 positions are posted: 0-191, then 96-191, then 96-104. The
    // 2000-call cap keeps a failure from spinning forever.
    for (int calls = 0; positions.size() < 200 + 97 && calls < 2000; ++calls) {
        call();
        positions = postedValues(TEMPRA_NOTIFY_POSITION);
    }
    std::vector<uint32_t> expected;
    for (uint32_t tick = 0; tick <= 191; ++tick)
        expected.push_back(tick);
    for (uint32_t tick = 96; tick <= 191; ++tick)
        expected.push_back(tick);
    for (uint32_t tick = 96; tick <= 104; ++tick)
        expected.push_back(tick);
    ASSERT_GE(positions.size(), expected.size());
    positions.resize(expected.size());
    EXPECT_EQ(positions, expected);

    std::vector<std::string> events;
    for (const std::string &line : fake.trace) {
        if (line.find(" post 0 ") == std::string::npos)
            events.push_back(line);
    }
    // The first pass has no time-signature post. After the wrap, 0x0203 is posted as 515 at tick
    // 96 and leaves beatsPerBar at 3.
    const std::vector<std::string> pass = {
        "96 post 9 0",      "96 out 1 643C90", "120 post 7 60",   "150 out 1 644090", "160 out 1 4090",
        "192 post 10 0",    "95 out 1 3C90",   "95 post 7 120",   "96 post 8 515",    "96 post 9 0",
        "96 out 1 643C90",  "120 post 7 60",   "150 out 1 644090", "160 out 1 4090",  "192 post 10 0",
    };
    events.resize(pass.size());
    EXPECT_EQ(events, pass);
    EXPECT_EQ(r.beatsPerBar, 3);
    EXPECT_EQ(globals.punchPending, 1);
}

// The expectation keys on the mode's low two bits. Where both are clear, armed track 3 stops
// playing by tick 10, while unarmed track 4 and armed index 64 play on.
TEST_F(TickWorkTest, PunchInSilencesArmedTracksUnlessTheRecordModeKeepsThem) {
    for (const uint8_t mode : {uint8_t(0), uint8_t(TEMPRA_RECORD_KEEP_ARMED), uint8_t(TEMPRA_RECORD_CYCLE),
                               uint8_t(TEMPRA_RECORD_QUANTIZE)}) {
        SCOPED_TRACE(int(mode));
        r.tick = -1;
        r.recordingOn = 1;
        r.recordMode = mode;
        r.loopStart = 9;
        r.armed[3] = 1;
        r.armed[64] = 1; // only tracks 0-63 are silenced
        r.tracks[3].playOn = r.tracks[4].playOn = r.tracks[64].playOn = 1;
        playThrough(10);
        const bool silenced = (mode & 3) == 0;
        EXPECT_EQ(r.tracks[3].playOn, silenced ? 0u : 1u);
        EXPECT_EQ(r.tracks[4].playOn, 1u);
        EXPECT_EQ(r.tracks[64].playOn, 1u);
    }
}

// Entry 0 plays ticks 0-383 and jumps to 768, so the note at 500 is skipped and the note from 383
// ends at the jump. The song position sent there is 768 / 12 = 64 sixteenths, 0x40 in the first
// data byte, followed by 0xFA as the start-after-position flag asks.
TEST_F(TickWorkTest, AChainJumpsSendsTheSongPositionAndEndsAtChainEnd) {
    Track track;
    track.note(0, shortMessage(0x90, 48, 100), 10)
        .note(383, shortMessage(0x90, 50, 100), 10)
        .note(500, shortMessage(0x90, 52, 100), 10) // between the entries: never played
        .note(768, shortMessage(0x90, 55, 100), 10)
        .end(2000);
    attach(0, track);
    r.chainMode = 1;
    r.chain[0] = {0, 384, {}};
    r.chain[1] = {768, 1152, {}};
    r.chainEnd = 2;
    r.syncOut = SYNC;
    r.syncFlags = TEMPRA_SYNC_SONG_POSITION | TEMPRA_SYNC_START_AFTER_SPP;
    r.notifyMask = 1u << TEMPRA_NOTIFY_CHAIN;
    playThrough(1151);
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"0 out 1 643090", "10 out 1 3090", "383 out 1 643290",
                                                       "768 out 1 3290", "768 out 3 40F2", "768 out 3 FA",
                                                       "768 out 3 F8", "768 out 1 643790", "778 out 1 3790"}));
    EXPECT_EQ(traced("post"), (std::vector<std::string>{"384 post 13 1"}));
    // The jump sets the bar origin to the start of entry 1.
    EXPECT_EQ(r.barOrigin, 768u);
    const uint32_t songMs = r.songMs;
    // The next call reaches 1152, the end of entry 1 and of the chain. It posts chain value 2 and
    // stops without advancing songMs.
    call();
    EXPECT_EQ(traced("post"), (std::vector<std::string>{"384 post 13 1", "1152 post 13 2"}));
    EXPECT_EQ(r.tick, 1152);
    EXPECT_EQ(r.songMs, songMs) << "the call ended in the step of the chain end";
}

// Song end 100 falls between beats. The next multiple of 48 at or after it is 144, where the post
// appears whether or not playback stops.
TEST_F(TickWorkTest, SongEndIsPostedOnTheFirstBeatAtOrAfterIt) {
    for (const uint32_t stop : {0u, 1u}) {
        SCOPED_TRACE(stop);
        fake.clear();
        Track track;
        track.note(144, shortMessage(0x90, 60, 100), 1).end(500);
        attach(0, track);
        r.tick = 90;
        r.songEnd = 100;
        r.stopAtEnd = stop;
        r.notifyMask = 1u << TEMPRA_NOTIFY_SONG_END;
        playThrough(144);
        EXPECT_EQ(traced("post"), (std::vector<std::string>{"144 post 14 0"}));
        // Stopping ends the call before the tick's events.
        EXPECT_EQ(fake.sent.size(), stop ? 0u : 1u);
    }
}

// At resolution 96, clocks come every 96 / 24 = 4 ticks (8 and 12); at resolution 48, every 2
// ticks.
TEST_F(TickWorkTest, MidiClockOnEvenTicksAndThePerTickSpacing) {
    r.syncOut = SYNC;
    r.syncFlags = TEMPRA_SYNC_CLOCK;
    playThrough(5);
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"0 out 3 F8", "2 out 3 F8", "4 out 3 F8"}));

    // The per-tick play procedure spaces clocks by resolution / 24.
    struct Case {
        uint16_t resolution;
        std::vector<std::string> clocks;
    };
    const Case cases[] = {
        {96, {"8 out 3 F8", "12 out 3 F8"}},
        {48, {"6 out 3 F8", "8 out 3 F8", "10 out 3 F8", "12 out 3 F8"}},
    };
    for (const Case &c : cases) {
        fake.clear();
        r.resolution = c.resolution;
        r.tick = 5;
        PlayClock clock{PlayClock::PerTick};
        while (r.tick < 13)
            tickWork(clock);
        EXPECT_EQ(traced("out"), c.clocks) << c.resolution;
    }
}

// Beats fall every 48 ticks, and the accent returns at 192, four beats later. Each click arms a
// 100 ms timer whose user value is the record's address.
TEST_F(TickWorkTest, TheMetronomeClicksOnBeatsWithAnAccentOnBars) {
    r.metronomeOn = 1;
    r.metronomeMidi = 1;
    r.metronomePort = 1;
    playThrough(200);
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"0 out 2 782499", "48 out 2 502599", "96 out 2 502599",
                                                       "144 out 2 502599", "192 out 2 782499"}));
    ASSERT_EQ(fake.timers.size(), 5u);
    for (const TimerRequest &timer : fake.timers) {
        EXPECT_EQ(timer.delayMs, 100u);
        EXPECT_EQ(timer.resolutionMs, 50u);
        EXPECT_EQ(timer.user, reinterpret_cast<uintptr_t>(&r));
    }

    // The timer's callback ends both possible click notes on the metronome port.
    fake.clear();
    // An empty record is entered before the callback runs. The note-offs for both click keys still
    // go to OUT1, the metronome port of r, the record named by the timer's user value, and the
    // fired timer is killed.
    PlayerRecord other{};
    enter(&other);
    noteOffProc(fake.timers[1].id, fake.timers[1].user);
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT1, 0x2499}, {OUT1, 0x2599}}));
    EXPECT_EQ(fake.killedTimers, (std::vector<uint32_t>{2}));
}

// With barOrigin 48 the bar starts at tick 48, so the first speaker click is the accent. No MIDI
// goes out, and the speaker timer's user value is 0.
TEST_F(TickWorkTest, TheSpeakerClickUsesTheIntervalTimerDivisors) {
    r.metronomeOn = 1;
    r.barOrigin = 48;
    r.tick = 47;
    playThrough(96);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_EQ(fake.speaker, (std::vector<uint32_t>{3416, 4560})); // accent at the bar start, then a beat
    ASSERT_EQ(fake.timers.size(), 2u);
    EXPECT_EQ(fake.timers[0].user, 0u);
    // A user value of 0 makes the callback silence the speaker by writing 0 and kill timer 1.
    noteOffProc(fake.timers[0].id, 0);
    EXPECT_EQ(fake.speaker.back(), 0u) << "silenced";
    EXPECT_EQ(fake.killedTimers, (std::vector<uint32_t>{1}));
}

// On the coarse clock the wrap recomputes songMs as 500 for tick 100 and keeps the 12 ms left in
// the call: 500 + (912 − 900) = 512. The other clocks keep songMs and limit, and only PerTick
// raises resyncRequest.
TEST_F(TickWorkTest, AWrapRederivesWhatItsClockNeeds) {
    struct Case {
        PlayClock::Kind kind;
        uint32_t songMs, limit;
        uint8_t resync;
    };
    // Loop start 99: the wrap lands on tick 100, whose song time is 500 ms.
    const Case cases[] = {
        {PlayClock::Coarse, 500, 512, 0},  // the call keeps the 12 ms it had left
        {PlayClock::PerTick, 900, 912, 1}, // the engine timer event follows the loop tempo
        {PlayClock::External, 900, 912, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        r.loopStart = 99;
        r.loopTempo = 120;
        r.songMs = 900;
        r.resyncRequest = 0;
        r.tick = 200;
        PlayClock clock{c.kind, 912};
        wrapLoop(clock);
        EXPECT_EQ(r.tick, 100);
        EXPECT_EQ(r.songMs, c.songMs);
        EXPECT_EQ(clock.limit, c.limit);
        EXPECT_EQ(r.resyncRequest, c.resync ? 1 : 0);
        EXPECT_EQ(r.barOrigin, 100u);
    }
}

// With msPerCall 20, a call makes at most 20 / 5 = 4 steps, each posting one position, however
// often the one-tick loop wraps.
TEST_F(TickWorkTest, AJumpInsideACallNeverExtendsTheCall) {
    // A one-tick loop, shorter than a call: every call still makes only
    // msPerCall / 5 steps.
    Track track;
    track.note(96, shortMessage(0x90, 60, 100), 1).end(1000);
    attach(0, track);
    loop(track, 95, 96);
    r.msPerCall = 20;
    r.reportInterval = 1;
    r.notifyMask = 1u << TEMPRA_NOTIFY_POSITION;
    for (int n = 0; n < 60; ++n) {
        const size_t before = fake.posted.size();
        call();
        EXPECT_LE(fake.posted.size() - before, 4u) << "call " << n;
    }
    EXPECT_GE(fake.sent.size(), 10u) << "the loop plays its note again and again";

    // Tempo events on every tick do not let one call run through them all.
    Track ramp;
    // There is a tempo event on each of the first 100 ticks, yet a call from tick -1 must stop by
    // tick 3.
    for (uint32_t tick = 0; tick < 100; ++tick)
        ramp.tempo(tick, 500000);
    ramp.end(100);
    attach(0, ramp);
    r.loopOn = 0;
    r.tick = -1;
    r.songMs = 0;
    call();
    EXPECT_LE(r.tick, 3);
}

} // namespace
} // namespace tempra::test
