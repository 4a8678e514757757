/*
 * Works on lists of SentMessage in two ways. compareTiming pairs each sent message, in time order,
 * with the earliest still-unmatched expected message of the same port, short message and sysex
 * bytes, then sums up the lateness. recordingToSmf writes sent messages as a format 1 file with
 * one track per port at one tick per millisecond, shifted so that the earliest negative time lands
 * on tick 0. Both sort copies with a stable sort by time, so messages at equal times keep their
 * list order.
 */
#include "timing_report.h"
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>

namespace songlib {
namespace {

constexpr uint16_t TICKS_PER_QUARTER = 500;
// 500000 µs over 500 ticks is 1000 µs, one millisecond per tick.
constexpr uint32_t US_PER_QUARTER = 500000; // with 500 ticks: one tick per millisecond

using Key = std::tuple<uint32_t, uint32_t, std::vector<uint8_t>>;
// Time and tick are not in the key, so equal messages at different times share one queue.
Key keyOf(const SentMessage &message) { return {message.port, message.message, message.data}; }

bool byTime(const SentMessage &a, const SentMessage &b) { return a.timeMs < b.timeMs; }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count takes the mean of the middle two, e.g. {2, 6} gives 4. It is called only with
    // a non-empty list.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

smf::Event eventOf(const SentMessage &message, uint32_t tick) {
    smf::Event event;
    event.tick = tick;
    if (!message.data.empty()) {
        // Stored bytes mean system exclusive: bytes that begin with F0 become SYSEX without that
        // byte, and any others are escaped whole.
        event.status = message.data[0] == smf::SYSEX ? smf::SYSEX : smf::SYSEX_ESCAPE;
        event.data.assign(message.data.begin() + (event.status == smf::SYSEX ? 1 : 0), message.data.end());
        return event;
    }
    const uint8_t status = message.message & 0xFF;
    if (status >= 0x80 && status < 0xF0) {
        event.status = status;
        event.data.push_back((message.message >> 8) & 0x7F);
        if (smf::channelDataBytes(status) == 2)
            event.data.push_back((message.message >> 16) & 0x7F);
    } else { // clock, song position and the like: raw bytes
        event.status = smf::SYSEX_ESCAPE;
        // Song position (F2) takes 3 bytes, F1 and F3 take 2, and others take 1, all lowest byte
        // first: 0x0040F2 gives F2 40 00.
        const unsigned length = status == 0xF2 ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
        for (unsigned i = 0; i < length; ++i)
            event.data.push_back(uint8_t(message.message >> (8 * i)));
    }
    return event;
}

} // namespace

TimingReport compareTiming(const std::vector<SentMessage> &expected, std::vector<SentMessage> sent) {
    std::map<Key, std::deque<double>> waiting;
    std::vector<SentMessage> ordered = expected;
    // After the sort, each key's queue holds its expected times in ascending order, so the front
    // is always the earliest unmatched one.
    std::stable_sort(ordered.begin(), ordered.end(), byTime);
    for (const SentMessage &message : ordered)
        waiting[keyOf(message)].push_back(message.timeMs);

    std::stable_sort(sent.begin(), sent.end(), byTime);
    TimingReport report;
    report.sent = sent.size();
    std::vector<double> lateness;
    for (const SentMessage &message : sent) {
        auto found = waiting.find(keyOf(message));
        // A key never expected, or one whose expected copies are all used up, counts as other.
        if (found == waiting.end() || found->second.empty()) {
            ++report.others;
            continue;
        }
        lateness.push_back(message.timeMs - found->second.front());
        found->second.pop_front();
    }
    report.matched = lateness.size();
    // Each match uses up one expected message, so whatever is left over is missing.
    report.missing = expected.size() - report.matched;
    // With no matches, the median, worst and earliest figures keep their defaults.
    if (!lateness.empty()) {
        report.medianMs = median(lateness);
        report.worstMs = *std::max_element(lateness.begin(), lateness.end());
        report.earliestMs = *std::min_element(lateness.begin(), lateness.end());
    }
    return report;
}

smf::File recordingToSmf(const std::vector<SentMessage> &sent) {
    smf::File file;
    file.format = 1;
    file.division = TICKS_PER_QUARTER;
    // Starting at 0, non-negative times keep their milliseconds as ticks, and only earlier times
    // shift the whole recording.
    double first = 0;
    // There is always at least one track to hold the tempo. Ports up to the highest one get
    // tracks, and a port with no messages gets an empty one.
    uint32_t ports = 1;
    for (const SentMessage &message : sent) {
        first = std::min(first, message.timeMs);
        ports = std::max(ports, message.port + 1);
    }
    file.tracks.resize(ports);
    const uint8_t tempo[] = {US_PER_QUARTER >> 16, (US_PER_QUARTER >> 8) & 0xFF, US_PER_QUARTER & 0xFF};
    file.tracks[0].events.push_back({0, smf::META, smf::META_TEMPO, {tempo, tempo + 3}});

    std::vector<SentMessage> ordered = sent;
    std::stable_sort(ordered.begin(), ordered.end(), byTime);
    for (const SentMessage &message : ordered) {
        // Rounding to the nearest millisecond: 12 − (−200.4) = 212.4 gives 212.
        const auto tick = uint32_t(std::lround(message.timeMs - first));
        file.tracks[message.port].events.push_back(eventOf(message, tick));
    }
    return file;
}

} // namespace songlib
