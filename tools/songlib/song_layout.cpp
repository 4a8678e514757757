/*
 * Turns a parsed MIDI file into engine tracks and a list of messages the engine is expected to
 * send, with their times. layOut builds one TempoMap over all file tracks, then runs a
 * TrackSplitter per file track. Each splitter rescales ticks to Layout::resolution, splits events
 * by channel, turns note pairs into notes with durations and records each expected message.
 * msOfTick and prepareRecord then use the finished layout.
 */
#include "song_layout.h"
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace songlib {
namespace {

constexpr uint32_t DEFAULT_US_PER_QUARTER = 500000; // 120 beats per minute
constexpr uint32_t SYSEX_LIMIT = TEMPRA_SYSEX_BUFFER; // the engine sends fewer bytes than this
constexpr uint32_t MAX_TRACKS = TEMPRA_TRACKS;

// The song's tempo changes in file ticks, and the time of a file tick.
class TempoMap {
public:
    // Tempo events from every track are merged, because a tempo change applies to all tracks
    // whichever track holds it.
    explicit TempoMap(const smf::File &file) : division_(file.division) {
        for (const smf::Track &track : file.tracks) {
            for (const smf::Event &event : track.events) {
                if (event.status == smf::META && event.metaType == smf::META_TEMPO)
                    changes_.push_back({event.tick, usPerQuarter(event)});
            }
        }
        std::stable_sort(changes_.begin(), changes_.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    }
    static uint32_t usPerQuarter(const smf::Event &tempo) {
        return (uint32_t(tempo.data[0]) << 16) | (uint32_t(tempo.data[1]) << 8) | tempo.data[2];
    }
    double ms(uint32_t tick) const {
        double us = 0;
        uint32_t from = 0, rate = DEFAULT_US_PER_QUARTER;
        for (const auto &[at, next] : changes_) {
            if (at >= tick)
                break;
            // Each segment is summed at its own rate. With division 480 and the default rate, tick
            // 960 gives 960 * 500000 / 480 = 1000000 us, or 1000 ms. A change at exactly tick does
            // not affect it.
            us += double(at - from) * rate / division_;
            from = at;
            rate = next;
        }
        return (us + double(tick - from) * rate / division_) / 1000.0;
    }
    // The tempo in effect at tick 0: the earliest change if it sits at 0, otherwise the default.
    uint32_t first() const { return changes_.empty() || changes_[0].first != 0 ? DEFAULT_US_PER_QUARTER : changes_[0].second; }

private:
    uint16_t division_;
    std::vector<std::pair<uint32_t, uint32_t>> changes_;
};

// Engine tracks of one file track: one per channel, in order of first use;
// its meta and system-exclusive events go to the first.
class TrackSplitter {
public:
    TrackSplitter(Layout &layout, const smf::File &file, const TempoMap &tempo, size_t index)
        : layout_(layout), file_(file), tempo_(tempo), source_(file.tracks[index]) {}

    // Note ends must be known before placing, because place looks up each note-on's end. Every
    // engine track of this file track then ends at the same tick, the last event's.
    void run() {
        pairNotes();
        for (size_t i = 0; i < source_.events.size(); ++i)
            place(i);
        for (auto &[channel, track] : tracks_)
            track->end(scale(endTick_));
    }

private:
    uint32_t scale(uint32_t fileTick) const {
        // Rounds to the nearest tick. With a resolution of 48 and division 480, file tick 250
        // gives (12000 + 240) / 480 = 25.
        const uint64_t tick = (uint64_t(fileTick) * Layout::resolution + file_.division / 2) / file_.division;
        if (tick > tempra_stream::maxTick)
            throw LayoutError("the song is longer than 2^24 ticks at 48 ticks per quarter note");
        return uint32_t(tick);
    }
    // The end tick of every note-on, from its note-off (first on, first off).
    void pairNotes() {
        // Pending note-ons are kept per channel and key, oldest first, so overlapping notes on one
        // key end in the order they started. A note-on with velocity 0 counts as a note-off. A
        // note-off with nothing pending is ignored.
        std::map<std::pair<uint8_t, uint8_t>, std::deque<size_t>> open;
        for (size_t i = 0; i < source_.events.size(); ++i) {
            const smf::Event &event = source_.events[i];
            endTick_ = std::max(endTick_, event.tick);
            const uint8_t type = event.status & 0xF0;
            if (type != 0x80 && type != 0x90)
                continue;
            const auto key = std::make_pair(uint8_t(event.status & 0x0F), event.data[0]);
            if (type == 0x90 && event.data[1] != 0) {
                open[key].push_back(i);
            } else if (!open[key].empty()) {
                noteEnds_[open[key].front()] = event.tick;
                open[key].pop_front();
            }
        }
        for (auto &[key, starts] : open) {
            for (size_t start : starts)
                noteEnds_[start] = endTick_; // never ended: sounds to the end of the track
        }
    }
    tempra_stream::Track &trackOf(int channel) {
        auto found = tracks_.find(channel);
        if (found != tracks_.end())
            return *found->second;
        if (layout_.tracks.size() >= MAX_TRACKS)
            throw LayoutError("the song needs more than " + std::to_string(MAX_TRACKS) +
                              " engine tracks (one per file track and channel)");
        layout_.tracks.emplace_back();
        layout_.outputBytes.push_back(uint8_t(channel < 0 ? 0 : channel));
        tracks_[channel] = &layout_.tracks.back();
        // The first engine track made for this file track, whatever its channel, becomes its home
        // for meta and system-exclusive events.
        if (!home_)
            home_ = &layout_.tracks.back();
        return layout_.tracks.back();
    }
    // Meta and system-exclusive events go with the file track's first channel.
    tempra_stream::Track &homeTrack() { return home_ ? *home_ : trackOf(firstChannel()); }
    int firstChannel() const {
        for (const smf::Event &event : source_.events) {
            if (event.status < 0xF0)
                return event.status & 0x0F;
        }
        return -1;
    }
    void expect(uint32_t message, std::vector<uint8_t> data, uint32_t fileTick, uint32_t engineTick) {
        // Each expected message carries its time in milliseconds from the file's tempo map and its
        // engine tick; lastTick keeps the latest tick.
        layout_.expected.push_back({0, message, std::move(data), tempo_.ms(fileTick), engineTick});
        layout_.lastTick = std::max(layout_.lastTick, engineTick);
    }
    void place(size_t index) {
        const smf::Event &event = source_.events[index];
        const uint32_t tick = scale(event.tick);
        if (event.status < 0xF0) {
            const uint8_t type = event.status & 0xF0;
            if (type == 0x80 || (type == 0x90 && event.data[1] == 0))
                return; // note-offs become durations
            const uint32_t message =
                tempra_stream::shortMessage(event.status, event.data[0], event.data.size() > 1 ? event.data[1] : 0);
            tempra_stream::Track &track = trackOf(event.status & 0x0F);
            if (type == 0x90) {
                const uint32_t end = noteEnds_.at(index);
                // The duration is taken in engine ticks after both ends are scaled, so rounding
                // can shrink a short note to 0. That is why the floor is 1.
                const uint32_t duration = std::max<uint32_t>(scale(end) - tick, 1); // 0 would wait for a flush
                track.note(tick, message, duration);
                expect(message, {}, event.tick, tick);
                // The matching note-off is expected as the status and key only, with velocity 0,
                // at the note's end.
                expect(message & 0xFFFF, {}, end, tick + duration);
            } else {
                track.channelMessage(tick, message);
                expect(message, {}, event.tick, tick);
            }
        } else if (event.status == smf::SYSEX || event.status == smf::SYSEX_ESCAPE) {
            std::vector<uint8_t> bytes;
            // The reader strips F0 from system-exclusive data, so it is put back here; escaped
            // data is sent as stored.
            if (event.status == smf::SYSEX)
                bytes.push_back(smf::SYSEX);
            bytes.insert(bytes.end(), event.data.begin(), event.data.end());
            // Messages of SYSEX_LIMIT bytes or more are dropped with a warning instead of failing
            // the layout.
            if (bytes.size() >= SYSEX_LIMIT) {
                layout_.warnings.push_back("a system-exclusive message of " + std::to_string(bytes.size()) +
                                           " bytes is left out (the engine sends at most 1023)");
                return;
            }
            homeTrack().sysex(tick, bytes.data(), uint16_t(bytes.size()), 0);
            expect(0, bytes, event.tick, tick);
        } else if (event.metaType == smf::META_TEMPO) {
            homeTrack().tempo(tick, TempoMap::usPerQuarter(event));
            layout_.tempoChanges.push_back({tick, TempoMap::usPerQuarter(event)});
        } else if (event.metaType == smf::META_TIME_SIGNATURE) {
            homeTrack().timeSignature(tick, event.data[0], event.data[1]);
        }
    }

    Layout &layout_;
    const smf::File &file_;
    const TempoMap &tempo_;
    const smf::Track &source_;
    std::map<int, tempra_stream::Track *> tracks_; // by channel; -1 = no channel
    std::map<size_t, uint32_t> noteEnds_;           // by event index
    tempra_stream::Track *home_ = nullptr;          // the first engine track
    uint32_t endTick_ = 0;
};

uint16_t timeSignatureOf(const smf::File &file) {
    for (const smf::Track &track : file.tracks) {
        for (const smf::Event &event : track.events) {
            if (event.tick == 0 && event.status == smf::META && event.metaType == smf::META_TIME_SIGNATURE)
                return uint16_t(event.data[0] | (event.data[1] << 8));
        }
    }
    return 0x0204;
}

} // namespace

Layout layOut(const smf::File &file) {
    Layout layout;
    const TempoMap tempo(file);
    layout.firstUsPerQuarter = tempo.first();
    layout.firstTimeSignature = timeSignatureOf(file);
    for (size_t index = 0; index < file.tracks.size(); ++index)
        TrackSplitter(layout, file, tempo, index).run();
    // Stable sorts keep messages with equal times in the order in which tracks and events were
    // placed.
    std::stable_sort(layout.expected.begin(), layout.expected.end(),
                     [](const SentMessage &a, const SentMessage &b) { return a.timeMs < b.timeMs; });
    std::stable_sort(layout.tempoChanges.begin(), layout.tempoChanges.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    return layout;
}

double msOfTick(const Layout &layout, uint32_t tick) {
    double us = 0;
    uint32_t from = 0, rate = DEFAULT_US_PER_QUARTER;
    for (const auto &[at, next] : layout.tempoChanges) {
        if (at >= tick)
            break;
        // The same piecewise sum as TempoMap::ms, but over engine ticks at Layout::resolution and
        // the tempo changes collected while placing.
        us += double(at - from) * rate / Layout::resolution;
        from = at;
        rate = next;
    }
    return (us + double(tick - from) * rate / Layout::resolution) / 1000.0;
}

void prepareRecord(PlayerRecord &record, Layout &layout, uint32_t msPerCall, uint32_t songEnd) {
    // Whole beats per minute until the song's own tempo event at tick 0 (if any) sets the exact word.
    const auto beatsPerMinute = uint8_t(std::lround(60000000.0 / layout.firstUsPerQuarter));
    tempra_stream::prepareToPlay(record, Layout::resolution, msPerCall, beatsPerMinute);
    const unsigned numerator = layout.firstTimeSignature & 0xFF, code = (layout.firstTimeSignature >> 8) & 7;
    // A multiple of 3 other than 3, over anything but a whole note, counts as compound. For
    // example, 6/8 (code 3) gives 2 beats per bar and beatTicksCompound[2], while 4/4 gives 4
    // beats and beatTicksSimple[2].
    const bool compound = numerator != 3 && numerator % 3 == 0 && code > 0;
    record.beatsPerBar = uint16_t(compound ? numerator / 3 : numerator);
    record.ticksPerBeat = compound ? record.beatTicksCompound[code - 1] : record.beatTicksSimple[code];
    record.songEnd = songEnd;
    record.stopAtEnd = 1;
    for (size_t index = 0; index < layout.tracks.size(); ++index)
        tempra_stream::attach(record, unsigned(index), layout.tracks[index], layout.outputBytes[index]);
}

} // namespace songlib
