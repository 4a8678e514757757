// Realtime and cycle recording: record times, quantization, open notes,
// the buffer restart at a punch-in, buffer limits and system-exclusive input.
#include <cstring>
#include "midi_header.h"
#include "recorder.h"
#include "recorder_fixture.h"
#include "transport.h"

namespace tempra::test {
namespace {

using RecordingTest = RecorderTest;

// Events before the loop floor are moved to loopStart + 1 rather than dropped, so the note and
// controller from ticks 50 and 60 both land at 100. The note-off at 70 then gives the minimum
// length of 1. The posted values 0 and 5 are the buffer words where each closed note begins: a
// note takes 3 words and a controller 2.
TEST_F(RecordingTest, NothingIsRecordedBeforeTheLoopStart) {
    r.loopStart = 99;
    r.notifyMask = 1u << TEMPRA_NOTIFY_NOTE_RECORDED;
    liveAt(50, 0x643C90);
    liveAt(60, 0x7F07B0);
    liveAt(70, 0x3C80); // ends no earlier than loopStart + 2
    liveAt(120, 0x404090);
    liveAt(130, 0x004090);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"100 9 643C90 1", "100 11 7F07B0", "120 9 404090 10"}));
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_NOTE_RECORDED), (std::vector<uint32_t>{0, 5}));
}

// In cycle mode a time is tick - loopStart + 1, so tick 100 becomes time 2 and tick 99 becomes
// time 1. Any tick before the loop becomes time 0. The first note lasts 26 - 2 = 24.
TEST_F(RecordingTest, CycleRecordingTimesAreRelativeToTheLoop) {
    r.loopStart = 99;
    r.loopEnd = 195;
    r.recordMode = TEMPRA_RECORD_CYCLE;
    liveAt(100, 0x643C90);
    liveAt(124, 0x3C90);
    liveAt(50, 0x7F07B0); // before the loop: time 0
    liveAt(99, 0x404090); // ends at time 1 at the earliest
    liveAt(99, 0x4080);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"2 9 643C90 24", "0 11 7F07B0", "1 9 404090 1"}));
}

TEST_F(RecordingTest, ANoteHeldAcrossTheLoopWrapLastsIntoTheNextPass) {
    // Loop ticks 100-195 are times 2-97; the wrap goes from 97 back to 2.
    r.loopStart = 99;
    r.loopEnd = 195;
    r.recordMode = TEMPRA_RECORD_CYCLE;
    liveAt(190, 0x643C90); // time 92
    liveAt(105, 0x3C90);   // time 7 of the next pass: 6 + 5 ticks later
    // Held across the wrap, the length is 6 ticks to the pass end plus 5 into the next pass,
    // giving 11 rather than a negative difference.
    EXPECT_EQ(recorded(), std::vector<std::string>{"92 9 643C90 11"});
}

TEST_F(RecordingTest, QuantizationRoundsToTheNearestStepWithHalvesUp) {
    struct Case {
        uint32_t time, grid, expected;
    };
    // Each time goes to the nearest multiple of the grid. With 12, 17 rounds down to 12 and 18
    // rounds up to 24, an exact half going up; 101 is 8.4 steps, so it gives 96.
    const Case cases[] = {
        {17, 12, 12}, {18, 12, 24}, {24, 12, 24}, {0, 12, 0}, {5, 12, 0}, {6, 12, 12}, {101, 12, 96},
        {7, 3, 6},    {8, 3, 9},    // an odd grid: the nearer step
        {50, 0, 50},  // a grid of 0 has no steps
    };
    for (const Case &c : cases)
        EXPECT_EQ(quantize(c.time, c.grid), c.expected) << c.time << " on a grid of " << c.grid;
}

// Only the note start moves to the grid, 101 to 96. Its length is taken from the played start, 150
// - 101 = 49, and the controller at 101 keeps its tick.
TEST_F(RecordingTest, OnlyTheStartOfANoteIsQuantized) {
    r.recordMode = TEMPRA_RECORD_QUANTIZE;
    r.stepLength = 12;
    liveAt(101, 0x643C90);
    liveAt(150, 0x3C90);
    liveAt(101, 0x7F07B0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"96 9 643C90 49", "101 11 7F07B0"}));
}

TEST_F(RecordingTest, QuantizationWithAStepLengthOfZeroKeepsTheTime) {
    r.recordMode = TEMPRA_RECORD_QUANTIZE;
    r.stepLength = 0;
    liveAt(101, 0x643C90);
    // The third word of a still-open note holds its start tick, so it reads 101 here rather than a
    // length.
    EXPECT_EQ(recorded(), std::vector<std::string>{"101 9 643C90 101"});
}

// Each note-off closes the earliest open entry with its channel and key. At 20 the note from 10 is
// closed (length 10), at 30 the one from 14 (16), and at 31 the channel-1 note from 12 (19). The
// posts 0, 6 and 3 follow that closing order, and every openNotes entry ends up 0, meaning free.
TEST_F(RecordingTest, ANoteOffClosesTheFirstListedOpenNoteOfItsChannelAndKey) {
    r.notifyMask = 1u << TEMPRA_NOTIFY_NOTE_RECORDED;
    liveAt(10, 0x643C90);
    liveAt(12, 0x643C91); // another channel
    liveAt(14, 0x503C90); // the same channel and key again
    liveAt(20, 0x3C80);
    liveAt(22, 0x3E90);   // no open note: ignored
    // Open notes show their start tick in the length word.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"10 9 643C90 10", "12 9 643C91 12", "14 9 503C90 14"}));
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_NOTE_RECORDED), std::vector<uint32_t>{0});
    liveAt(30, 0x3C80);
    liveAt(31, 0x3C81);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"10 9 643C90 10", "12 9 643C91 19", "14 9 503C90 16"}));
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_NOTE_RECORDED), (std::vector<uint32_t>{0, 6, 3}));
    for (uint32_t entry : r.openNotes)
        EXPECT_EQ(entry, 0u);
}

// A note-off at the note's own start tick still gives length 1, never 0.
TEST_F(RecordingTest, ANoteEndingAtItsStartLastsOneTick) {
    liveAt(10, 0x643C90);
    liveAt(10, 0x3C90);
    EXPECT_EQ(recorded(), std::vector<std::string>{"10 9 643C90 1"});
}

TEST_F(RecordingTest, With32NotesOpenFurtherNotesAreNotRecorded) {
    std::vector<uint32_t> big(200, 0);
    r.recBuffer = big.data();
    r.recCapacity = 200;
    // This writes 33 note-ons on keys 0-32. Only the first 32 find a free open-note slot, so the
    // buffer stops at 3 * 32 = 96 words.
    for (uint32_t note = 0; note < TEMPRA_OPEN_NOTES + 1; ++note)
        liveAt(static_cast<int32_t>(note), 0x640090 | (note << 8));
    EXPECT_EQ(r.recIndex, 3 * TEMPRA_OPEN_NOTES);
    // Each open-note entry holds the note's word index plus one, so 0 can mean free: note 31
    // starts at word 93, giving 94.
    EXPECT_EQ(r.openNotes[31], 3u * 31 + 1);
    liveAt(40, 0x2090); // note 32's note-off finds nothing
    liveAt(41, 0x0090); // note 0's closes it, and frees its entry
    EXPECT_EQ(big[2], 41u);
    EXPECT_EQ(r.openNotes[0], 0u);
    liveAt(42, 0x643090);
    // The slot freed by note 0 is reused for the next note, which starts at word 96 and is stored
    // as 97.
    EXPECT_EQ(r.openNotes[0], 3u * TEMPRA_OPEN_NOTES + 1);
}

// With followedTrack 64 a note takes 5 words and none of them is written. The controller that
// follows therefore sits at word 5, giving recIndex 5 + 2 = 7.
TEST_F(RecordingTest, AFollowedTrackOf64ReservesFiveWordsPerNote) {
    r.followedTrack = 64;
    liveAt(10, 0x643C90);
    liveAt(11, 0x7F07B0);
    EXPECT_EQ(r.recIndex, 7);
    EXPECT_EQ(buffer[0], GUARD) << "the reserved words are not written";
    // The first event word packs the tick into its low 24 bits and the kind into its top byte,
    // here tick 11 and kind 11.
    EXPECT_EQ(buffer[5], (11u | (11u << 24)));
}

// The first event after punchIn resets recIndex to 0, posts code BUFFER_RESTART with value 0 and
// clears punchPending. Notes opened before the restart are forgotten, so the note-off at 25 closes
// nothing and no NOTE_RECORDED is posted.
TEST_F(RecordingTest, TheFirstEventAfterAPunchInRestartsTheBuffer) {
    r.recordingOn = 1;
    r.recordMode = TEMPRA_RECORD_KEEP_ARMED;
    r.notifyMask = (1u << TEMPRA_NOTIFY_BUFFER_RESTART) | (1u << TEMPRA_NOTIFY_NOTE_RECORDED);
    liveAt(10, 0x643C90); // held across the punch-in: its pass is over
    liveAt(11, 0x7F07B0);
    punchIn();
    liveAt(20, 0x643E90);
    EXPECT_EQ(postedValues(TEMPRA_NOTIFY_BUFFER_RESTART), std::vector<uint32_t>{0});
    EXPECT_EQ(globals.punchPending, 0);
    liveAt(25, 0x3C90); // the old note is gone: the new event keeps its start
    liveAt(26, 0x0A7FB0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"20 9 643E90 20", "26 11 A7FB0"}));
    EXPECT_TRUE(postedValues(TEMPRA_NOTIFY_NOTE_RECORDED).empty());
}

// Cycle mode keeps writing after a punch-in: there is no restart and no post, and both passes stay
// in the buffer at times tick - 98.
TEST_F(RecordingTest, CycleRecordingKeepsEveryPass) {
    r.recordingOn = 1;
    r.recordMode = TEMPRA_RECORD_CYCLE;
    r.loopStart = 99;
    r.notifyMask = 1u << TEMPRA_NOTIFY_BUFFER_RESTART;
    liveAt(110, 0x7F07B0);
    punchIn();
    liveAt(120, 0x0A7FB0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"12 11 7F07B0", "22 11 A7FB0"}));
    EXPECT_TRUE(fake.posted.empty());
}

// An event is written only if all its words fit below recCapacity. The controller needs words 3-4
// against a capacity of 4, so it and the later one are skipped and word 3 keeps its guard. Thru
// output and note closing go on regardless.
TEST_F(RecordingTest, EventsAreWrittenWholeBelowTheCapacityOrNotAtAll) {
    r.recCapacity = 4;
    r.thruOn = 1;
    r.armed[0] = 1;
    liveAt(10, 0x643C90); // words 0-2
    liveAt(11, 0x7F07B0); // 2 words do not fit in the 1 left
    liveAt(12, 0x0A7FB0);
    EXPECT_EQ(r.recIndex, 3);
    EXPECT_EQ(buffer[3], GUARD);
    liveAt(20, 0x3C90); // a full buffer still ends its notes
    EXPECT_EQ(recorded(), std::vector<std::string>{"10 9 643C90 10"});
    EXPECT_EQ(sentMessages(), (std::vector<uint32_t>{0x643C90, 0x7F07B0, 0x0A7FB0, 0x3C90})) << "thru goes on";
    EXPECT_TRUE(guardIntact());
}

// Once the buffer is full, a punch-in restarts it from word 0. The second controller after the
// restart again needs words 2-3 and does not fit under capacity 3.
TEST_F(RecordingTest, APunchInRestartsAFullBuffer) {
    r.recCapacity = 3;
    liveAt(10, 0x7F07B0);
    liveAt(11, 0x7E07B0);
    EXPECT_EQ(r.recIndex, 2);
    punchIn();
    liveAt(20, 0x0A7FB0);
    liveAt(21, 0x0B7FB0);
    EXPECT_EQ(recorded(), std::vector<std::string>{"20 11 A7FB0"});
    EXPECT_TRUE(guardIntact());
}

TEST_F(RecordingTest, TimesPastTheStreamsTicksAreHeldAtTheLast) {
    // The default loop points of a host with no loop lie at 0xFFFFFF.
    r.loopStart = tempra_stream::maxTick;
    // Tick 10 lies before loopStart, so its time would be loopStart + 1, one past the 24-bit
    // field. It is held at 0xFFFFFF, so the carry does not reach the kind byte 0x0B.
    liveAt(10, 0x7F07B0);
    EXPECT_EQ(buffer[0], 0x0BFFFFFFu) << "the kind byte is intact";
}

class SysexRecordingTest : public RecorderTest {
protected:
    // A long-data message with `length` bytes of a counting pattern F0 01 02 ...
    void longData(uint32_t length, uint32_t port = 0, uint32_t flags = 0, uint32_t bytesRecorded = 0) {
        // Bytes after the first count up from 01, so a recorded prefix shows exactly how many
        // bytes were copied.
        data.assign(2048, 0);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(i == 0 ? 0xF0 : i);
        MidiHeader header{};
        header.data = data.data();
        header.bufferLength = length;
        header.bytesRecorded = bytesRecorded;
        header.user = port;
        header.flags = flags;
        // The header's address travels as the message argument of an INPUT_LONG_DATA call.
        recProc(INPUT, INPUT_LONG_DATA, &r, reinterpret_cast<uintptr_t>(&header), LIVE_STAMP);
    }
    std::vector<uint8_t> data;
};

// System exclusive ignores the channel mask and leaves punchPending alone. Dword 4 holds the port
// in its high half and the byte count in its low half, so 10006 is port 1 with 6 bytes.
TEST_F(SysexRecordingTest, TheDataIsRecordedWithItsLengthAndPort) {
    r.tick = 30;
    r.recordingOn = 1;
    r.inputChannelMask = 0; // no mask applies
    globals.punchPending = 1; // nor the punch-in
    longData(6, 1);
    longData(5, 7); // a port above 1 is port 1
    EXPECT_EQ(recorded(), (std::vector<std::string>{"30 15 10006 F00102030405", "30 15 10005 F001020304"}));
    // Each event takes 2 header words and 2 data words, since 6 and 5 bytes both round up to 8.
    // Two events make 8 words.
    EXPECT_EQ(r.recIndex, 8);
    EXPECT_EQ(buffer[7], 0x04u) << "the spare bytes of the last unit are zero";
    EXPECT_EQ(globals.punchPending, 1);
}

TEST_F(SysexRecordingTest, TheByteCountIsWhatTheInputReceivedNeverMoreThanTheBuffer) {
    struct Case {
        const char *what;
        uint32_t bufferLength, flags, bytesRecorded, recordedLength;
    };
    // A header marked MIDI_HEADER_DONE counts bytesRecorded, capped at bufferLength; any other
    // header counts bufferLength. A count of 0 or of 1024 and above records nothing.
    const Case cases[] = {
        {"a header the host hands in: its buffer length", 6, 0, 0, 6},
        {"a header the input returned: what it received", 256, MIDI_HEADER_DONE, 6, 6},
        {"more received than the buffer holds", 4, MIDI_HEADER_DONE, 300, 4},
        {"an empty buffer returned at a reset", 256, MIDI_HEADER_DONE, 0, 0},
        {"1023 bytes", 1023, 0, 0, 1023},
        {"1024 bytes are not recorded", 1024, 0, 0, 0},
        {"nor more", 100000, 0, 0, 0},
    };
    std::vector<uint32_t> big(300, 0);
    r.recBuffer = big.data();
    r.recCapacity = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        r.recIndex = 0;
        longData(c.bufferLength, 0, c.flags, c.bytesRecorded);
        // Each case restarts at word 0, so big[1] is the length dword of the event just written,
        // with port 0 in the high half.
        EXPECT_EQ(r.recIndex, c.recordedLength ? TEMPRA_SYSEX_EVENT_SIZE(c.recordedLength) / 4 : 0u);
        if (c.recordedLength) {
            EXPECT_EQ(big[1], c.recordedLength);
        }
    }
}

// 31 bytes take 2 header words plus 8 data words, which fills capacity 10 exactly. A later event,
// even one of 2 bytes needing 3 words, is refused whole.
TEST_F(SysexRecordingTest, AnEventThatDoesNotFitIsNotRecorded) {
    r.recCapacity = 10;
    longData(31); // 10 words
    longData(4);  // 4 more do not fit
    EXPECT_EQ(r.recIndex, 10);
    longData(2);
    EXPECT_EQ(r.recIndex, 10);
    EXPECT_EQ(buffer[10], GUARD);
}

// Both a header without a data address and a record without recBuffer are refused before anything
// is written.
TEST_F(SysexRecordingTest, WithoutABufferOrDataNothingIsRecorded) {
    MidiHeader header{};
    header.bufferLength = 6; // and no data address
    recProc(INPUT, INPUT_LONG_DATA, &r, reinterpret_cast<uintptr_t>(&header), LIVE_STAMP);
    EXPECT_EQ(r.recIndex, 0);
    r.recBuffer = nullptr;
    longData(6);
    EXPECT_EQ(r.recIndex, 0);
    EXPECT_EQ(buffer[0], GUARD);
}

} // namespace
} // namespace tempra::test
