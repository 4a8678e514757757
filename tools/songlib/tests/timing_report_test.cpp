// Matching what was sent with what the song expects, and writing it out.
#include <gtest/gtest.h>
#include "timing_report.h"

namespace {

using songlib::SentMessage;

// The tick stays 0, because matching keys on port, message and bytes only.
SentMessage at(double ms, uint32_t message, uint32_t port = 0) { return {port, message, {}, ms, 0}; }

TEST(TimingReport, LatenessOfMatchedMessages) {
    struct Case {
        const char *what;
        std::vector<SentMessage> expected, sent;
        size_t matched, others, missing;
        double median, worst, earliest;
    };
    // Lateness is sent time minus expected time. Late and early gives 3, 5 and −1, so the median
    // is 3, the worst 5 and the earliest −1. For the same message twice, sent times are sorted, so
    // 1 pairs with 0 and 101 with 100. With no match, all three figures stay 0.
    const Case cases[] = {
        {"on time", {at(0, 0x643C90), at(10, 0x3C90)}, {at(0, 0x643C90), at(10, 0x3C90)}, 2, 0, 0, 0, 0, 0},
        {"late and early", {at(0, 0x90), at(10, 0x190), at(20, 0x290)}, {at(3, 0x90), at(15, 0x190), at(19, 0x290)},
         3, 0, 0, 3, 5, -1},
        {"even count: mean of the middle two", {at(0, 0x90), at(0, 0x190)}, {at(2, 0x90), at(6, 0x190)}, 2, 0, 0, 4,
         6, 2},
        {"the same message twice, in time order", {at(0, 0x90), at(100, 0x90)}, {at(101, 0x90), at(1, 0x90)}, 2, 0,
         0, 1, 1, 1},
        {"clicks and another port are others", {at(0, 0x90)}, {at(0, 0x90), at(5, 0x2599), at(0, 0x90, 1)}, 1, 2, 0,
         0, 0, 0},
        {"missing", {at(0, 0x90), at(10, 0x190)}, {at(1, 0x90)}, 1, 0, 1, 1, 1, 1},
        {"nothing sent", {at(0, 0x90)}, {}, 0, 0, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const songlib::TimingReport report = songlib::compareTiming(c.expected, c.sent);
        EXPECT_EQ(report.sent, c.sent.size());
        EXPECT_EQ(report.matched, c.matched);
        EXPECT_EQ(report.others, c.others);
        EXPECT_EQ(report.missing, c.missing);
        EXPECT_DOUBLE_EQ(report.medianMs, c.median);
        EXPECT_DOUBLE_EQ(report.worstMs, c.worst);
        EXPECT_DOUBLE_EQ(report.earliestMs, c.earliest);
    }
}

// One changed data byte makes a different key, so it counts as other; the copy at 7 ms matches
// with lateness 7.
TEST(TimingReport, SystemExclusiveMatchesByItsBytes) {
    const SentMessage gmOn{0, 0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, 0, 0};
    SentMessage other = gmOn;
    other.data[4] = 0x02;
    other.timeMs = 1;
    SentMessage late = gmOn;
    late.timeMs = 7;
    const songlib::TimingReport report = songlib::compareTiming({gmOn}, {other, late});
    EXPECT_EQ(report.matched, 1u);
    EXPECT_EQ(report.others, 1u);
    EXPECT_DOUBLE_EQ(report.worstMs, 7);
}

TEST(RecordingToSmf, OneTrackPerPortOneTickPerMillisecond) {
    // The earliest time, −200.4, becomes tick 0, so ticks are round(ms + 200.4): 0 → 200, 10.6 →
    // 211, 5 → 205 and 12 → 212.
    const std::vector<SentMessage> sent = {
        at(-200.4, 0x782499),                                 // a count-in click before the song
        at(0, 0x643C90), at(0, 0x05C0, 1), at(10.6, 0xF8, 1), // clock as escaped bytes
        {0, 0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, 5, 0},
        at(12, 0x0040F2, 1), // song position: three bytes
    };
    const smf::File file = songlib::recordingToSmf(sent);
    EXPECT_EQ(file.division, 500);
    ASSERT_EQ(file.tracks.size(), 2u);
    const std::vector<smf::Event> port0 = {
        {0, smf::META, smf::META_TEMPO, {0x07, 0xA1, 0x20}},
        {0, 0x99, 0, {0x24, 0x78}},
        {200, 0x90, 0, {0x3C, 0x64}},
        {205, smf::SYSEX, 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}},
    };
    const std::vector<smf::Event> port1 = {
        {200, 0xC0, 0, {0x05}},
        {211, smf::SYSEX_ESCAPE, 0, {0xF8}},
        {212, smf::SYSEX_ESCAPE, 0, {0xF2, 0x40, 0x00}},
    };
    EXPECT_EQ(file.tracks[0].events, port0);
    EXPECT_EQ(file.tracks[1].events, port1);
    EXPECT_EQ(smf::read(smf::write(file)).tracks[1].events, port1);
}

} // namespace
