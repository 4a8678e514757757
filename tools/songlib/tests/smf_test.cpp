// Reading and writing Standard MIDI Files, and refusing bad ones.
#include <gtest/gtest.h>
#include <random>
#include "demo_song.h"
#include "smf.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file of format 1 with the given division and track chunks' bodies.
Bytes fileOf(std::initializer_list<Bytes> tracks, uint16_t division = 96, uint16_t format = 1) {
    // The header length is 6. Format and track count are written only in their low bytes, and the
    // division is written big-endian.
    Bytes bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format), 0, uint8_t(tracks.size()),
                   uint8_t(division >> 8), uint8_t(division)};
    for (const Bytes &body : tracks) {
        // Only the low 16 bits of the body's size go into the chunk length, so bodies must stay
        // under 65536 bytes.
        bytes.insert(bytes.end(), {'M', 'T', 'r', 'k', 0, 0, uint8_t(body.size() >> 8), uint8_t(body.size())});
        bytes.insert(bytes.end(), body.begin(), body.end());
    }
    return bytes;
}

Bytes prefix(const Bytes &bytes, size_t length) { return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)); }

TEST(SmfRead, EventsWithRunningStatusMetaAndSystemExclusive) {
    // The delta 0x60 is 96, 0x81 0x00 is 128 as a variable-length number, and the note-on after
    // end of track lies inside the chunk but must be ignored.
    const Bytes track = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,       // tempo 500000
        0x00, 0x90, 0x3C, 0x64,                         // note-on
        0x60, 0x3C, 0x00,                               // running status: note-on velocity 0
        0x00, 0xC1, 0x05,                               // program: one data byte
        0x10, 0xF0, 0x03, 0x7E, 0x09, 0xF7,             // system exclusive
        0x00, 0xF7, 0x02, 0xF8, 0xFA,                   // escaped bytes
        0x81, 0x00, 0xFF, 0x2F, 0x00,                   // end of track after 128 ticks
        0x00, 0x90, 0x40, 0x40,                         // after the end: not part of the track
    };
    const Bytes unknownChunk = {'X', 'T', 'R', 'A', 0, 0, 0, 2, 1, 2};
    // The header is built with zero tracks, and its count is then patched to 1. The unknown chunk
    // goes in, followed by the track chunk of a second file with that file's 14-byte header
    // dropped.
    Bytes bytes = fileOf({});
    bytes[11] = 1; // one track, after a chunk that is skipped
    bytes.insert(bytes.end(), unknownChunk.begin(), unknownChunk.end());
    const Bytes rest = fileOf({track});
    bytes.insert(bytes.end(), rest.begin() + 14, rest.end());

    const smf::File file = smf::read(bytes);
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.division, 96);
    ASSERT_EQ(file.tracks.size(), 1u);
    // Ticks accumulate as 0, 96, 96, 112 and 112. The end-of-track meta event is not listed, and a
    // note-on of velocity 0 stays a note-on.
    const std::vector<smf::Event> expected = {
        {0, 0xFF, 0x51, {0x07, 0xA1, 0x20}}, {0, 0x90, 0, {0x3C, 0x64}}, {96, 0x90, 0, {0x3C, 0x00}},
        {96, 0xC1, 0, {0x05}},               {112, 0xF0, 0, {0x7E, 0x09, 0xF7}}, {112, 0xF7, 0, {0xF8, 0xFA}},
    };
    EXPECT_EQ(file.tracks[0].events, expected);
}

TEST(SmfRead, ATrackMayEndWithItsChunk) {
    // The body has no end-of-track meta event; its delta of 0x10 puts the note-off at tick 16.
    const smf::File file = smf::read(fileOf({{0x00, 0x90, 0x3C, 0x64, 0x10, 0x80, 0x3C, 0x00}}, 480, 0));
    ASSERT_EQ(file.tracks[0].events.size(), 2u);
    EXPECT_EQ(file.tracks[0].events[1].tick, 16u);
}

TEST(SmfRead, BadFilesAreRefusedWithAClearMessage) {
    struct Case {
        const char *what;
        Bytes bytes;
        const char *message;
    };
    const Bytes note = {0x00, 0x90, 0x3C, 0x64};
    Bytes shortChunk = fileOf({note});
    // Dropping the body's last byte leaves a chunk that announces 4 bytes while 3 remain.
    shortChunk.pop_back();
    Bytes longHeader = fileOf({});
    // The header length 200 exceeds the 6-byte header that follows.
    longHeader[7] = 200;
    Bytes twoAnnounced = fileOf({note});
    // The header announces two tracks, but only one chunk follows.
    twoAnnounced[11] = 2;
    const Case cases[] = {
        {"empty", {}, "not a Standard MIDI File"},
        {"another format", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96}, "not a Standard MIDI File"},
        {"header cut short", prefix(fileOf({}), 12), "not a Standard MIDI File"},
        {"header too long", longHeader, "the MThd header announces 200 bytes"},
        {"format 2", fileOf({note}, 96, 2), "format 2 is not supported"},
        {"format 0, two tracks", fileOf({note, note}, 96, 0), "a format 0 file has one track"},
        {"time-code division", fileOf({note}, 0xE728), "time-code divisions are not supported"},
        {"division 0", fileOf({note}, 0), "a division of 0"},
        {"missing track", prefix(fileOf({note}), 14), "the file ends after 0 of 1"},
        {"chunk past the end", shortChunk, "its chunk announces 4 bytes, the file has 3"},
        {"event cut short", fileOf({{0x00, 0x90, 0x3C}}), "track 1, byte 25: truncated"},
        {"data without status", fileOf({{0x00, 0x3C, 0x64}}), "a data byte (0x3C) without a status"},
        {"status for data", fileOf({{0x00, 0x90, 0x3C, 0x90}}), "a status byte (0x90) where a data byte belongs"},
        {"endless delta", fileOf({{0x81, 0x82, 0x83, 0x84, 0x05, 0x90, 0x3C, 0x64}}), "longer than 4 bytes"},
        {"meta past the chunk", fileOf({{0x00, 0xFF, 0x01, 0x05, 'a'}}), "5 bytes announced, 1 left"},
        {"sysex past the chunk", fileOf({{0x00, 0xF0, 0x7F, 0x01}}), "127 bytes announced"},
        {"short tempo", fileOf({{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}}), "0x51 has 2 bytes instead of 3"},
        {"short time signature", fileOf({{0x00, 0xFF, 0x58, 0x02, 4, 2}}), "0x58 has 2 bytes instead of 4"},
        {"real-time status", fileOf({{0x00, 0xF8}}), "status 0xF8 cannot appear in a file"},
        {"second track missing", twoAnnounced, "track 2: truncated: the file ends after 1 of 2 tracks"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            smf::read(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const smf::Error &error) {
            // Messages are matched as substrings, so each case names only the telling part.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Every cut and many random changes of a real file either read or are
// refused with smf::Error; nothing else happens (the sanitizers watch).
TEST(SmfRead, DamagedFilesNeverReadPastTheirBytes) {
    const Bytes good = smf::write(songlib::demoSong());
    size_t refused = 0;
    for (size_t length = 0; length < good.size(); ++length) {
        try {
            smf::read(prefix(good, length));
        } catch (const smf::Error &) {
            ++refused;
        }
    }
    // Reading every proper prefix of the demo song should refuse more than half of them.
    EXPECT_GT(refused, good.size() / 2);

    // A fixed seed makes every run repeat the same damage. Each round overwrites four random
    // bytes, and any outcome other than a result or smf::Error fails the test.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = good;
        for (int change = 0; change < 4; ++change)
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        try {
            smf::read(damaged);
        } catch (const smf::Error &) {
        }
    }
}

TEST(SmfWrite, WhatIsWrittenReadsBackTheSame) {
    const smf::File song = songlib::demoSong();
    // Writing and then reading the demo song must keep the format, the division and every event of
    // every track.
    const smf::File back = smf::read(smf::write(song));
    EXPECT_EQ(back.format, song.format);
    EXPECT_EQ(back.division, song.division);
    ASSERT_EQ(back.tracks.size(), song.tracks.size());
    for (size_t i = 0; i < song.tracks.size(); ++i)
        EXPECT_EQ(back.tracks[i].events, song.tracks[i].events) << "track " << i;
}

TEST(SmfWrite, LongLengthsAndDeltasUseVariableLengthNumbers) {
    smf::File file;
    file.division = 96;
    file.tracks.resize(1);
    file.tracks[0].events.push_back({0x4000, 0xF0, 0, Bytes(200, 0x11)});
    const Bytes bytes = smf::write(file);
    // MThd (14) + MTrk header (8): delta 0x4000 = 81 80 00, F0, length 200 = 81 48.
    EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 28), (Bytes{0x81, 0x80, 0x00, 0xF0, 0x81, 0x48}));
    // The writer appends an end-of-track meta event with delta 0, although the event list has
    // none.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x00, 0xFF, 0x2F, 0x00}));
    // Reading back drops that end-of-track event again, so the list matches.
    EXPECT_EQ(smf::read(bytes).tracks[0].events, file.tracks[0].events);
}

} // namespace
