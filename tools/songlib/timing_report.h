// Measuring playback: what the engine sent, matched against what the song
// says it should send and when; and the sent messages as a Standard MIDI File.
#pragma once
#include <cstddef>
#include <vector>
#include "smf.h"
#include "song_layout.h"

namespace songlib {

struct TimingReport {
    size_t sent = 0;    // messages the engine sent
    size_t matched = 0; // of them, messages of the song
    size_t others = 0;  // messages the song does not have (clicks, for example)
    size_t missing = 0; // messages of the song that were not sent
    // How late the matched messages were against the song's ideal time, in
    // milliseconds (negative = early).
    double medianMs = 0, worstMs = 0, earliestMs = 0;
};

// Each sent message is matched with the earliest unmatched expected
// message of the same port and content, in time order.
TimingReport compareTiming(const std::vector<SentMessage> &expected, std::vector<SentMessage> sent);

// The sent messages as a format 1 file with one track per port, one tick
// per millisecond; times before 0 (a count-in) move everything later.
smf::File recordingToSmf(const std::vector<SentMessage> &sent);

} // namespace songlib
