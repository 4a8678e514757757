// Laying files out as event streams, and the record a host prepares.
#include <gtest/gtest.h>
#include <cstring>
#include "demo_song.h"
#include "song_layout.h"

namespace {

using songlib::Layout;
using songlib::SentMessage;
using tempra_stream::shortMessage;

smf::Event channelEvent(uint32_t tick, uint8_t status, uint8_t data1, uint8_t data2 = 0) {
    // One data byte or two, as the status takes: data2 is ignored for statuses that take one.
    return {tick, status, 0, smf::channelDataBytes(status) == 1 ? std::vector<uint8_t>{data1}
                                                                 : std::vector<uint8_t>{data1, data2}};
}
smf::Event tempoEvent(uint32_t tick, uint32_t us) {
    return {tick, smf::META, smf::META_TEMPO, {uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}};
}

// The units of a stream as the builder lays them out, for comparison.
std::vector<uint32_t> unitsOf(const tempra_stream::Track &track) { return track.units(); }

// File track 0 has only conductor events and gives one engine track with output byte 0. File track
// 1 splits by channel: here the channel 9 track comes before the channel 0 one, which is the order
// in which those channels first appear.
TEST(SongLayout, OneEngineTrackPerFileTrackAndChannel) {
    smf::File file;
    file.division = 96;
    file.tracks.resize(2);
    file.tracks[0].events = {tempoEvent(0, 600000), {0, smf::SYSEX, 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}}};
    file.tracks[1].events = {channelEvent(0, 0xC9, 5), channelEvent(0, 0x90, 60, 100), channelEvent(96, 0x99, 36, 90),
                             channelEvent(192, 0x80, 60), channelEvent(194, 0x99, 36, 0), {200, 0xFF, 0x01, {'x'}}};
    Layout layout = songlib::layOut(file);
    ASSERT_EQ(layout.tracks.size(), 3u);
    EXPECT_EQ(layout.outputBytes, (std::vector<uint8_t>{0x00, 0x09, 0x00}));

    const uint8_t gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    tempra_stream::Track conductor, drums, piano;
    conductor.tempo(0, 600000).sysex(0, gmOn, sizeof gmOn).end(0);
    // 96 file ticks per quarter note become 48: 194 -> 97, the drum lasts one tick.
    drums.program(0, 9, 5).note(48, shortMessage(0x99, 36, 90), 49).end(100);
    // The note-on at 0 and the note-off at 192 give 96 engine ticks. Both channel tracks end at
    // 100, the engine tick of the text event at 200, while lastTick counts only the drum's end at
    // 97.
    piano.note(0, shortMessage(0x90, 60, 100), 96).end(100);
    EXPECT_EQ(unitsOf(layout.tracks[0]), unitsOf(conductor));
    EXPECT_EQ(unitsOf(layout.tracks[1]), unitsOf(drums));
    EXPECT_EQ(unitsOf(layout.tracks[2]), unitsOf(piano));
    EXPECT_EQ(layout.firstUsPerQuarter, 600000u);
    EXPECT_EQ(layout.lastTick, 97u);
}

// Division 480 becomes 48, so file ticks are divided by 10. The first note-off ends the first
// note-on (0 to 48, length 48), and the velocity-0 note-on at 960 ends the second (1 to 96, length
// 95). The note from 1000 to 1002 rounds to 0 ticks and is given 1. The unended note runs from 110
// to the track's end at 144.
TEST(SongLayout, NotesPairFirstOnFirstOffAndShortNotesLastATick) {
    smf::File file;
    file.division = 480;
    file.tracks.resize(1);
    file.tracks[0].events = {
        channelEvent(0, 0x90, 60, 100), channelEvent(10, 0x90, 60, 90), // the same key twice
        channelEvent(480, 0x80, 60),    channelEvent(960, 0x90, 60, 0), // first off ends the first on
        channelEvent(1000, 0x90, 64, 80), channelEvent(1002, 0x80, 64), // 2 file ticks: 0 engine ticks
        channelEvent(1100, 0x90, 67, 70),                               // never ended: to the track's end
        channelEvent(1440, 0xB0, 7, 100),
    };
    Layout layout = songlib::layOut(file);
    tempra_stream::Track expected;
    expected.note(0, shortMessage(0x90, 60, 100), 48)
        .note(1, shortMessage(0x90, 60, 90), 95)
        .note(100, shortMessage(0x90, 64, 80), 1)
        .note(110, shortMessage(0x90, 67, 70), 34)
        .channelMessage(144, shortMessage(0xB0, 7, 100))
        .end(144);
    ASSERT_EQ(layout.tracks.size(), 1u);
    EXPECT_EQ(unitsOf(layout.tracks[0]), unitsOf(expected));
}

TEST(SongLayout, ExpectedMessagesFollowTheTempoMap) {
    smf::File file;
    file.division = 480;
    file.tracks.resize(1);
    file.tracks[0].events = {tempoEvent(0, 500000), channelEvent(480, 0x91, 60, 100), tempoEvent(960, 1000000),
                             channelEvent(1440, 0x81, 60)};
    // The note-on at file tick 480 is one quarter at 500000 µs, which is 500 ms. The note-off at
    // 1440 adds one more quarter at that tempo and one at 1000000 µs, which is 2000 ms.
    const Layout layout = songlib::layOut(file);
    // A quarter note lasts 500 ms, then 1000 ms from the second beat.
    const std::vector<SentMessage> expected = {
        {0, shortMessage(0x91, 60, 100), {}, 500.0, 48},
        {0, shortMessage(0x91, 60), {}, 2000.0, 144}, // note-offs go out as note-ons of velocity 0
    };
    ASSERT_EQ(layout.expected.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.expected[i].message, expected[i].message);
        EXPECT_DOUBLE_EQ(layout.expected[i].timeMs, expected[i].timeMs);
        EXPECT_EQ(layout.expected[i].tick, expected[i].tick);
    }
    // Every engine tick has its time on the same map (a host following an
    // external clock at the song's tempo uses it).
    for (const auto &[tick, ms] : std::vector<std::pair<uint32_t, double>>{{0, 0}, {48, 500}, {96, 1000}, {144, 2000}})
        EXPECT_DOUBLE_EQ(songlib::msOfTick(layout, tick), ms) << tick;
}

TEST(SongLayout, WhatDoesNotFitIsRefusedOrLeftOut) {
    smf::File crowded;
    crowded.division = 96;
    crowded.tracks.resize(5);
    for (smf::Track &track : crowded.tracks) {
        for (uint8_t channel = 0; channel < 16; ++channel)
            track.events.push_back(channelEvent(0, uint8_t(0xC0 | channel), 1));
    }
    // Five file tracks with 16 channels each give 80 engine tracks, over the limit of 65.
    EXPECT_THROW(songlib::layOut(crowded), songlib::LayoutError); // 80 engine tracks

    smf::File longSong;
    longSong.division = 1;
    longSong.tracks.resize(1);
    // Every tick becomes 48 engine ticks, which runs past 16777215, the largest 24-bit tick.
    longSong.tracks[0].events = {channelEvent(400000, 0xC0, 1)}; // 19 200 000 engine ticks
    EXPECT_THROW(songlib::layOut(longSong), songlib::LayoutError);

    smf::File bigSysex;
    bigSysex.division = 96;
    bigSysex.tracks.resize(1);
    bigSysex.tracks[0].events = {{0, smf::SYSEX, 0, std::vector<uint8_t>(1023, 0x01)}, channelEvent(0, 0xC0, 1)};
    // The 1023-byte system-exclusive event is left out with one warning, so only the program
    // change is expected.
    const Layout layout = songlib::layOut(bigSysex);
    EXPECT_EQ(layout.warnings.size(), 1u);
    EXPECT_EQ(layout.expected.size(), 1u);
}

TEST(SongLayout, PrepareRecordSetsWhatTheHostOwes) {
    struct Case {
        uint8_t numerator, code;
        uint16_t beatsPerBar, ticksPerBeat;
    };
    // Ticks per beat follow the denominator 2 to the power of code. Eighth-note meters group three
    // eighths into a beat of 72 ticks, so 6/8 has 2 beats and 12/8 has 4. A half note is 96 ticks,
    // so 2/2 has 2 beats of 96.
    for (const Case c : {Case{4, 2, 4, 48}, Case{3, 2, 3, 48}, Case{6, 3, 2, 72}, Case{12, 3, 4, 72}, Case{2, 1, 2, 96}}) {
        SCOPED_TRACE(::testing::Message() << int(c.numerator) << "/" << (1 << c.code));
        smf::File file;
        file.division = 96;
        file.tracks.resize(1);
        file.tracks[0].events = {{0, smf::META, smf::META_TIME_SIGNATURE, {c.numerator, c.code, 24, 8}},
                                 tempoEvent(0, 400000), channelEvent(0, 0x90, 60, 100), channelEvent(96, 0x80, 60)};
        Layout layout = songlib::layOut(file);
        auto record = std::make_unique<PlayerRecord>();
        songlib::prepareRecord(*record, layout, 10, 1000);
        EXPECT_EQ(record->beatsPerBar, c.beatsPerBar);
        EXPECT_EQ(record->ticksPerBeat, c.ticksPerBeat);
        EXPECT_EQ(record->msPerCall, 10u);
        EXPECT_EQ(record->tick, -1);
        // 60000000 / 400000 µs per quarter note is 150 beats per minute.
        EXPECT_EQ(record->tempo, 150); // 400000 us per quarter note
        EXPECT_EQ(record->tempoDivisor, 1250u);
        EXPECT_EQ(record->songEnd, 1000u);
        EXPECT_EQ(record->stopAtEnd, 1u);
        EXPECT_EQ(record->trackGroup[0], -1);
        // The only engine track's first event is what PlayProc starts from, and the unused second
        // slot holds no event.
        EXPECT_EQ(record->tracks[0].currentEvent, layout.tracks[0].event(0));
        EXPECT_EQ(record->tracks[1].currentEvent, nullptr);
    }
}

TEST(SongLayout, TheDemoSongFitsTheEngine) {
    const Layout layout = songlib::layOut(songlib::demoSong());
    EXPECT_EQ(layout.tracks.size(), 5u);
    EXPECT_TRUE(layout.warnings.empty());
    // 8 bars of 4 beats at 48 ticks; 415 is 201 × 2 + 12 + 1.
    EXPECT_EQ(layout.lastTick, 8u * 4 * 48);
    // 201 notes and their note-offs, 12 set-up messages, one system-exclusive message.
    EXPECT_EQ(layout.expected.size(), 415u);
}

} // namespace
