// processTrack, startNote, sendChannelMessage and sendSysex: what a track's
// due events send, the level and meter arithmetic, the mixer values, the
// catch-up of a track that starts behind, and bad streams.
#include <cstring>
#include "midi_header.h"
#include "note_off.h"
#include "player_fixture.h"
#include "tick_work.h"
#include "track_events.h"

namespace tempra::test {
namespace {

class TrackEventsTest : public PlayerTest {
protected:
    // Plays ticks up to and including `tick` with the tick work alone.
    void tickTo(int32_t tick) {
        // Every tick of tickTo is played with the same Coarse play clock.
        PlayClock clock{PlayClock::Coarse};
        // Each tickWork advances r.tick and plays that tick, so starting from 9, tickTo(12) plays
        // ticks 10, 11 and 12.
        while (r.tick < tick)
            tickWork(clock);
    }
};

TEST_F(TrackEventsTest, LevelsScaleVelocitiesAndMeters) {
    struct Case {
        const char *what;
        int8_t velocityOffset;
        uint8_t velocity;
        int8_t group;
        uint8_t groupLevel, groupMetersOnly, portLevel, portMetersOnly;
        uint32_t sent; // velocity sent; 0 = nothing sent
        uint8_t meter; // trackMeter, portMeter and the group's meter
    };
    // Group levels are fractions of 128 (64 halves 100 to 50, 128 is unity, 200 gives 156 and is
    // limited to 127) and port levels fractions of 127. A meters-only level sends the velocity
    // unscaled but meters the scaled value, and group 9 lies past the last group, so it is
    // ignored.
    const Case cases[] = {
        {"unity", 0, 100, -1, 0, 0, 127, 0, 100, 100},
        {"offset limited to 127", 40, 100, -1, 0, 0, 127, 0, 127, 127},
        {"offset down to 0: nothing", -120, 100, -1, 0, 0, 127, 0, 0, 0},
        {"velocity 0: nothing", 0, 0, -1, 0, 0, 127, 0, 0, 0},
        {"group level 64", 0, 100, 2, 64, 0, 127, 0, 50, 50},
        {"group level shows in meters only", 0, 100, 2, 64, 1, 127, 0, 100, 50},
        {"group at unity", 0, 100, 2, 128, 0, 127, 0, 100, 100},
        {"port level 64", 0, 100, -1, 0, 0, 64, 0, 50, 50}, // 6400 / 127
        {"port level shows in meters only", 0, 100, -1, 0, 0, 64, 1, 100, 50},
        {"port level 0 mutes", 0, 100, -1, 0, 0, 0, 0, 0, 0},
        {"port level 0 in meters only", 0, 100, -1, 0, 0, 0, 1, 100, 0},
        {"group and port", 0, 100, 3, 96, 0, 100, 0, 59, 59}, // 96*100>>7 = 75, 100*75/127 = 59
        {"group above unity is limited", 0, 100, 1, 200, 0, 127, 0, 127, 127},
        {"group past the eight is none", 0, 100, 9, 0, 0, 127, 0, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clear();
        // Meters keep values across calls, so all three are zeroed before each case.
        std::memset(r.trackMeter, 0, sizeof r.trackMeter);
        std::memset(r.portMeter, 0, sizeof r.portMeter);
        std::memset(r.groupMeter, 0, sizeof r.groupMeter);
        r.velocityOffset[4] = c.velocityOffset;
        r.trackGroup[4] = c.group;
        // Levels are set only for groups in range, so the out-of-range case writes nothing past
        // the arrays.
        if (c.group >= 0 && c.group < TEMPRA_GROUPS) {
            r.groupLevel[c.group] = c.groupLevel;
            r.groupMetersOnly[c.group] = c.groupMetersOnly;
        }
        r.portLevel[1] = c.portLevel;
        r.portMetersOnly[1] = c.portMetersOnly;
        Track track;
        // A note on channel 0 at tick 0; output byte 0x12 makes it channel 2 on port 1, which is
        // why the expected message is 0x92 on OUT1.
        track.note(0, shortMessage(0x90, 60, c.velocity), 10).end(100);
        attach(4, track, 0x12);
        r.tick = 0;
        // At tick 0 the note is due and the end at tick 100 is not, so the track stops on event 1.
        processTrack(4);

        std::vector<SentMessage> expected;
        if (c.sent)
            expected.push_back({OUT1, shortMessage(0x92, 60, uint8_t(c.sent))});
        EXPECT_EQ(fake.sent, expected);
        EXPECT_EQ(r.trackMeter[4], c.meter);
        EXPECT_EQ(r.portMeter[1], int8_t(c.meter));
        if (c.group >= 0 && c.group < TEMPRA_GROUPS) {
            EXPECT_EQ(r.groupMeter[c.group], int8_t(c.meter));
        }
        // The note is stepped over even when it is not sent.
        EXPECT_EQ(r.tracks[4].currentEvent, track.event(1));
    }
}

TEST_F(TrackEventsTest, MetersKeepTheLoudestOfATickAndTheirRules) {
    Track track;
    // Two notes at tick 0 with velocities 40 and 90, then one at tick 1 with velocity 20.
    track.note(0, shortMessage(0x90, 60, 40), 10).note(0, shortMessage(0x90, 64, 90), 10)
        .note(1, shortMessage(0x90, 67, 20), 10).end(100);
    attach(0, track);
    r.trackGroup[0] = 5;
    r.groupMeter[5] = 70;
    r.portMeter[0] = 95;
    r.tick = 0;
    processTrack(0);
    // The track meter takes the loudest of the tick, and the group meter rises from 70 to 90.
    EXPECT_EQ(r.trackMeter[0], 90);
    EXPECT_EQ(r.groupMeter[5], 90);
    EXPECT_EQ(r.portMeter[0], 95) << "the port meter keeps its highest value";
    r.tick = 1;
    processTrack(0);
    EXPECT_EQ(r.trackMeter[0], 20) << "the track meter shows the latest tick with notes";
    // The group meter keeps its highest value, as the port meter does.
    EXPECT_EQ(r.groupMeter[5], 90);

    // Armed tracks and tracks without mixer values leave their meters alone.
    r.armed[1] = 1;
    // 0xFF in mixerMap marks a track whose mixer values are not kept.
    r.mixerMap[2] = 0xFF;
    Track armed, unkept;
    armed.note(2, shortMessage(0x90, 60, 50), 1).end(10);
    unkept.note(2, shortMessage(0x90, 60, 50), 1).end(10);
    attach(1, armed);
    attach(2, unkept);
    r.tick = 2;
    processTrack(1);
    processTrack(2);
    EXPECT_EQ(r.trackMeter[1], 0);
    EXPECT_EQ(r.trackMeter[2], 0);
    // Three notes from track 0 plus one each from tracks 1 and 2; their note-offs, due later, are
    // not sent yet.
    EXPECT_EQ(fake.sent.size(), 5u) << "both notes still sound";
}

TEST_F(TrackEventsTest, NotesTakeTheTracksChannelPortAndTranspose) {
    struct Case {
        uint8_t note, transpose, outputByte;
        std::vector<SentMessage> sent;
    };
    // A message reads 0xVVNNSS: velocity, note and status. Transpose is added as a byte modulo
    // 256: 100 + 200 = 300 leaves 44 (0x2C), 60 + 244 = 304 leaves 48 (0x30), and 100 + 40 = 140
    // is above 127, so nothing is sent.
    const Case cases[] = {
        {60, 0, 0x00, {{OUT0, 0x643C90}}},
        {60, 0, 0x1F, {{OUT1, 0x643C9F}}},
        {60, 0, 0x35, {{OUT1, 0x643C95}}},   // a port above 1 is port 1
        {100, 200, 0x00, {{OUT0, 0x642C90}}}, // 300 modulo 256 = 44
        {60, 244, 0x00, {{OUT0, 0x643090}}},  // 244 transposes down an octave
        {100, 40, 0x00, {}},                  // 140 is past the MIDI range: not sent
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.note) << " + " << int(c.transpose));
        // Slots left by the previous case are flushed, so slot 0 can only belong to this case's
        // note.
        flushNoteOffs();
        fake.clear();
        Track track;
        // Channel 7 in the stored status is replaced by the track's channel, and the top byte 0xAB
        // checks that extra data passes through.
        track.note(0, shortMessage(0x97, c.note, 100) | 0xAB000000u, 10).end(100);
        attach(0, track, c.outputByte);
        r.tracks[0].transpose = c.transpose;
        r.tick = 0;
        processTrack(0);
        std::vector<SentMessage> expected = c.sent;
        for (SentMessage &message : expected)
            message.message |= 0xAB000000u; // the top byte stays as stored
        EXPECT_EQ(fake.sent, expected);
        // Slot 0 holds a note-off only when the note was sent.
        EXPECT_EQ(r.noteOffSlots[0].owner, c.sent.empty() ? 0 : 1);
        if (!c.sent.empty()) {
            // The slot keeps only status and note, the low 16 bits, without the velocity.
            EXPECT_EQ(r.noteOffSlots[0].message, c.sent[0].message & 0xFFFF);
        }
    }
}

TEST_F(TrackEventsTest, ChannelMessagesKeepTheMixerValues) {
    struct Case {
        uint32_t message;
        uint8_t program, volume, pan;
        uint16_t bank;
    };
    // Program changes keep the program, controller 7 the volume, controller 10 the pan, and
    // controllers 0 and 32 the bank; controller 1 and pitch bend change none of the kept values.
    const Case cases[] = {
        {shortMessage(0xC5, 17), 17, 0, 0, 0},
        {shortMessage(0xB5, 7, 99), 0, 99, 0, 0},
        {shortMessage(0xB5, 10, 20), 0, 0, 20, 0},
        {shortMessage(0xB5, 0, 3), 0, 0, 0, 0x8180},
        {shortMessage(0xB5, 32, 5), 0, 0, 0, 0x4005},
        {shortMessage(0xB5, 1, 64), 0, 0, 0, 0},
        {shortMessage(0xE5, 0, 64), 0, 0, 0, 0},
    };
    for (const bool kept : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << std::hex << c.message << (kept ? " kept" : " not kept"));
            fake.clear();
            r.trackProgram[6] = r.trackVolume[6] = r.trackPan[6] = 0;
            r.trackBank[6] = 0;
            // With 0xFF the message is still sent, but no mixer value is recorded.
            r.mixerMap[6] = kept ? 0 : 0xFF;
            Track track;
            track.channelMessage(0, c.message).end(100);
            attach(6, track, 0x02);
            r.tick = 0;
            processTrack(6);
            // The channel nibble is replaced by channel 2 from output byte 0x02, which also picks
            // port 0.
            EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, (c.message & ~0x0Fu) | 0x02}}));
            EXPECT_EQ(r.trackProgram[6], kept ? c.program : 0);
            EXPECT_EQ(r.trackVolume[6], kept ? c.volume : 0);
            EXPECT_EQ(r.trackPan[6], kept ? c.pan : 0);
            EXPECT_EQ(r.trackBank[6], kept ? c.bank : 0);
        }
    }
}

TEST_F(TrackEventsTest, MutedTracksAndMutedPortsStillMoveOn) {
    Track muted, portMuted;
    // A note and a program change, both at tick 0, then the end at tick 10.
    muted.note(0, shortMessage(0x90, 60, 100), 1).program(0, 0, 5).end(10);
    portMuted.note(0, shortMessage(0x90, 60, 100), 1).program(0, 0, 5).end(10);
    attach(0, muted);
    attach(1, portMuted, 0x10);
    // playOn 0 mutes the whole track, so neither its note nor its program change is sent.
    r.tracks[0].playOn = 0;
    r.portLevel[1] = 0;
    r.tick = 0;
    processTrack(0);
    processTrack(1);
    // Port level 0 mutes the port's notes, not its channel messages.
    EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT1, shortMessage(0xC0, 5)}}));
    // Both tracks still step past both events to their end.
    EXPECT_EQ(r.tracks[0].currentEvent, muted.event(2));
    EXPECT_EQ(r.tracks[1].currentEvent, portMuted.event(2));
    EXPECT_EQ(r.noteOffSlots[0].owner, 0) << "no note-off for a note not sent";
}

TEST_F(TrackEventsTest, ATrackBehindTheSongCatchesUpOnStateButNotOnSound) {
    const uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    // Only the first three bytes are set; the rest are zero.
    const uint8_t hostData[12] = {1, 2, 3};
    Track track;
    // Every event before tick 50 is already past when play begins there.
    track.tempo(10, 1000000)          // 60 BPM
        .timeSignature(20, 3, 2)      // 3/4
        .transpose(30, 12)
        .note(35, shortMessage(0x90, 60, 100), 100)
        .sysex(40, sysex, sizeof sysex)
        .program(45, 0, 9)
        .playSwitch(46, 1)
        .hostEvent(47, 3, hostData)
        .skip(48, 6)
        .note(50, shortMessage(0x90, 60, 100), 10)
        .note(51, shortMessage(0x90, 62, 100), 10)
        .end(100);
    attach(0, track);
    MidiHeader &header = sysexHeaderOf(r, 0);
    header.data = r.sysexBuffer;
    // Prepared and done is the state in which a header may take a new sysex.
    header.flags = MIDI_HEADER_PREPARED | MIDI_HEADER_DONE;
    notifyAll();
    r.tick = 49;
    // From tick 49, only tick 50 is played, and it brings every past event at once.
    tickTo(50);

    // Of the notes, only the one at tick 50 sounds, transposed by the past transpose event: 60 +
    // 12 = 72 (0x48); the note at 35 is past and the one at 51 is not yet due.
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"50 out 1 644890"})); // 60 + 12
    // A past sysex is still sent.
    EXPECT_EQ(traced("long"), (std::vector<std::string>{"50 long 1 F07E7F0901F7"}));
    // Each past event that posts does so once, at tick 50, in stream order.
    EXPECT_EQ(traced("post"), (std::vector<std::string>{"50 post 7 60", "50 post 8 515", "50 post 6 12",
                                                        "50 post 17 1", "50 post 12 " +
                                                                            std::to_string(address(track.event(7)))}));
    EXPECT_EQ(r.tempo, 60);
    EXPECT_EQ(r.resyncRequest, 1);
    EXPECT_EQ(r.beatsPerBar, 3);
    EXPECT_EQ(r.ticksPerBeat, 48);
    EXPECT_EQ(r.barOrigin, 50u);
    EXPECT_EQ(r.trackProgram[0], 0) << "the past program change was not sent";
    // Event 10 is the note at tick 51, the next one due.
    EXPECT_EQ(r.tracks[0].currentEvent, track.event(10));
    // The past note at tick 35 was never sounded, so it has no note-off slot.
    EXPECT_EQ(globals.slotHighWater, 1) << "only the sounding note has a note-off";
}

TEST_F(TrackEventsTest, TheTrackStopsOnItsEndAndOnUnknownKinds) {
    // The end kind and the kinds 5, 16 and 255 all stop the track.
    for (const uint8_t kind : {uint8_t(TEMPRA_EVENT_END), uint8_t(5), uint8_t(16), uint8_t(255)}) {
        SCOPED_TRACE(int(kind));
        fake.clear();
        Track track;
        // The event of the given kind sits at tick 1, between the note at 0 (which ends at 1) and
        // the note at 2.
        track.note(0, shortMessage(0x90, 60, 100), 1).raw(1, kind, {0, 0}).note(2, shortMessage(0x90, 62, 100), 1)
            .end(3);
        attach(0, track);
        // Starting at -1 makes tickTo play from tick 0 onward.
        r.tick = -1;
        tickTo(10);
        // The first note and its note-off at tick 1 are sent; the note at tick 2 never is.
        EXPECT_EQ(fake.sent, (std::vector<SentMessage>{{OUT0, 0x643C90}, {OUT0, 0x3C90}}));
        EXPECT_EQ(r.tracks[0].currentEvent, track.event(1)) << "stays on the event it cannot step over";
    }
}

TEST_F(TrackEventsTest, NoEventIsDueBeforeTickZero) {
    Track track;
    track.tempo(0, 1000000).note(0, shortMessage(0x90, 60, 100), 1).end(3);
    attach(0, track);
    // At tick -5 the events at tick 0 are not yet due.
    r.tick = -5;
    processTrack(0);
    EXPECT_EQ(r.tracks[0].currentEvent, track.event(0));
    // The tempo event was not applied, so the tempo stays at 120.
    EXPECT_EQ(r.tempo, 120);
}

TEST_F(TrackEventsTest, TheFollowedTrackReportsItsNotes) {
    Track track;
    track.note(10, shortMessage(0x90, 60, 100), 5).end(100);
    attach(3, track);
    r.followedTrack = 3;
    // Both notifications are enabled, for the note and for the event.
    r.notifyMask = (1u << TEMPRA_NOTIFY_FOLLOWED_NOTE) | (1u << TEMPRA_NOTIFY_FOLLOWED_EVENT);
    r.tick = 9;
    tickTo(15);
    // The note-on posts a value built from 10, 0x80 and note 60 along with the event's address;
    // the note-off at tick 15 posts the note number alone.
    EXPECT_EQ(traced("post"), (std::vector<std::string>{"10 post 2 " + std::to_string((10 << 8) | 0x80 | 60),
                                                        "10 post 18 " + std::to_string(address(track.event(0))),
                                                        "15 post 2 60"}));
}

TEST_F(TrackEventsTest, ANoteOfDurationZeroEndsAtTheNextTick) {
    Track track;
    track.note(10, shortMessage(0x90, 60, 100), 0).end(100);
    attach(0, track);
    r.tick = 9;
    tickTo(12);
    // A duration of 0 still gives a note-off, one tick later at 11.
    EXPECT_EQ(traced("out"), (std::vector<std::string>{"10 out 1 643C90", "11 out 1 3C90"}));
}

TEST_F(TrackEventsTest, SysexGoesOutThroughThePreparedHeaderOfItsPort) {
    struct Case {
        const char *what;
        uint16_t length, port;
        uint32_t flags0, flags1;
        bool sent;
        unsigned sentPort;
    };
    const uint32_t ready = MIDI_HEADER_PREPARED | MIDI_HEADER_DONE;
    // 1023 bytes is the longest sysex sent; a longer one, an unprepared header or either header
    // still in the queue means nothing goes out.
    const Case cases[] = {
        {"port 0", 9, 0, ready, ready, true, 0},
        {"port 1", 9, 1, ready, ready, true, 1},
        {"port above 1 means 1", 9, 7, ready, ready, true, 1},
        {"largest", 1023, 0, ready, ready, true, 0},
        {"1024 bytes is too long", 1024, 0, ready, ready, false, 0},
        {"unprepared header", 9, 0, 0, ready, false, 0},
        // Both headers share sysexBuffer: not overwritten while one is still sending.
        {"own header still sending", 9, 0, ready | MIDI_HEADER_IN_QUEUE, ready, false, 0},
        {"other header still sending", 9, 0, ready, MIDI_HEADER_PREPARED | MIDI_HEADER_IN_QUEUE, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.clear();
        std::vector<uint8_t> data(c.length);
        // Each byte differs from its neighbours, so a wrong or partial copy shows in the
        // comparison.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(i * 7);
        Track track;
        track.sysex(0, data.data(), c.length, c.port).end(0);
        attach(0, track);
        // Both headers point at the one shared sysexBuffer of 1024 bytes.
        for (unsigned port = 0; port < 2; ++port) {
            sysexHeaderOf(r, port).data = r.sysexBuffer;
            sysexHeaderOf(r, port).bufferLength = 1024;
        }
        sysexHeaderOf(r, 0).flags = c.flags0;
        sysexHeaderOf(r, 1).flags = c.flags1;
        r.tick = 0;
        // sendSysex returns the event's size whether it sends or not, which is what lets
        // processTrack step over the event.
        EXPECT_EQ(sendSysex(track.event(0)), TEMPRA_SYSEX_EVENT_SIZE(c.length));
        // A sent case therefore sends twice, once from the direct call above and once from
        // processTrack, hence the two entries below.
        processTrack(0);
        EXPECT_EQ(r.tracks[0].currentEvent, track.event(1)) << "stepped over in any case";
        if (!c.sent) {
            EXPECT_TRUE(fake.longSent.empty());
            continue;
        }
        ASSERT_EQ(fake.longSent.size(), 2u);
        EXPECT_EQ(fake.longSent[0].outHandle, c.sentPort ? OUT1 : OUT0);
        EXPECT_EQ(fake.longSent[0].header, r.sysexHeader[c.sentPort]);
        EXPECT_EQ(fake.longSent[0].bytes, data);
        // The header's length is cut to the sysex actually sent.
        EXPECT_EQ(sysexHeaderOf(r, c.sentPort).bufferLength, c.length);
        EXPECT_EQ(sysexHeaderOf(r, c.sentPort).flags, MIDI_HEADER_PREPARED) << "done flag cleared";
    }
}

} // namespace
} // namespace tempra::test
