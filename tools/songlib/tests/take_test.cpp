// A recorded take as a Standard MIDI File.
#include <gtest/gtest.h>
#include "take.h"
#include "tempra.h"
#include "tempra_stream.hpp"

namespace {

using tempra_stream::shortMessage;

// The tick is in the low 24 bits and the kind in the top byte, as takeToSmf reads them.
uint32_t header(uint32_t tick, uint32_t kind) { return tick | (kind << 24); }

TEST(Take, NotesChannelMessagesAndSystemExclusiveInTimeOrder) {
    // The events are out of time order on purpose. The sysex length word holds 6 in its low 16
    // bits, and takeToSmf masks the upper half away. Its data words read lowest byte first as F0
    // 7E 7F 09 01 F7.
    const std::vector<uint32_t> buffer = {
        header(10, TEMPRA_EVENT_NOTE), shortMessage(0x91, 60, 100), 38,  // ends at 48
        header(48, TEMPRA_EVENT_NOTE), shortMessage(0x91, 60, 90), 12,   // struck again as it ends
        header(20, TEMPRA_EVENT_CONTROLLER), shortMessage(0xB1, 7, 100),
        header(30, TEMPRA_EVENT_PROGRAM), shortMessage(0xC1, 5),
        header(40, TEMPRA_EVENT_SYSEX), 6 | (1u << 16), 0x097F7EF0, 0x0000F701,
        header(44, TEMPRA_EVENT_TEMPO), 0x20A10700,                        // 500000 us per quarter, from byte 5
        header(45, TEMPRA_EVENT_TRANSPOSE), 0x0500,                        // no message to give
    };
    // The tempo 600000 given here becomes the meta event at tick 0: 09 27 C0.
    const songlib::Take take = songlib::takeToSmf(buffer.data(), buffer.size(), 48, 600000);
    EXPECT_EQ(take.notes, 2u);
    EXPECT_EQ(take.channelMessages, 2u);
    EXPECT_EQ(take.systemExclusive, 1u);
    EXPECT_EQ(take.tempoChanges, 1u);
    EXPECT_EQ(take.file.format, 0);
    EXPECT_EQ(take.file.division, 48);
    ASSERT_EQ(take.file.tracks.size(), 1u);
    // At tick 48 the note-off of the first note comes before the new note-on, and the transpose
    // event leaves nothing.
    const std::vector<smf::Event> expected = {
        {0, smf::META, smf::META_TEMPO, {0x09, 0x27, 0xC0}},
        {10, 0x91, 0, {60, 100}},
        {20, 0xB1, 0, {7, 100}},
        {30, 0xC1, 0, {5}},
        {40, smf::SYSEX, 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        {44, smf::META, smf::META_TEMPO, {0x07, 0xA1, 0x20}},
        {48, 0x81, 0, {60, 64}},
        {48, 0x91, 0, {60, 90}},
        {60, 0x81, 0, {60, 64}},
    };
    EXPECT_EQ(take.file.tracks[0].events, expected);
    // It is a file the reader takes back.
    EXPECT_EQ(smf::read(smf::write(take.file)).tracks[0].events, expected);
}

TEST(Take, EndsAtWordsThatAreNoWholeEvent) {
    struct Case {
        const char *what;
        std::vector<uint32_t> words;
    };
    // Each case has one good controller followed by words that end the take. In the first, kind 5
    // is the unknown one.
    const Case cases[] = {
        {"an unknown kind", {header(5, TEMPRA_EVENT_CONTROLLER), 0x7F07B0, header(6, 5), 0, header(7, 11), 0x7F07B0}},
        {"a note cut off", {header(5, TEMPRA_EVENT_CONTROLLER), 0x7F07B0, header(6, TEMPRA_EVENT_NOTE), 0x643C90}},
        {"a length past the end", {header(5, TEMPRA_EVENT_CONTROLLER), 0x7F07B0, header(6, TEMPRA_EVENT_SYSEX), 20, 0}},
        {"no length word", {header(5, TEMPRA_EVENT_CONTROLLER), 0x7F07B0, header(6, TEMPRA_EVENT_SYSEX)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const songlib::Take take = songlib::takeToSmf(c.words.data(), c.words.size(), 48, 500000);
        EXPECT_EQ(take.channelMessages, 1u);
        // The two events are the tick-0 tempo and the controller.
        EXPECT_EQ(take.file.tracks[0].events.size(), 2u);
    }
}

} // namespace
