/*
 * Builds the demo song in memory as a format-1 file. The first track is a conductor track,
 * followed by piano, bass, flute and drum tracks. Each part reads the shared chord table or melody
 * and goes through TrackWriter, which puts setup events at tick 0 ahead of the note events it
 * sorts in finish.
 */
#include "demo_song.h"
#include <algorithm>
#include <string>

namespace songlib {
namespace {

// Ticks per quarter note. It is also the file's division, so every tick below is a file tick: one
// bar is 1920 and a half bar is 960.
constexpr uint16_t QUARTER = 480;
constexpr uint32_t BAR = 4 * QUARTER;
constexpr uint32_t HALF_BAR = BAR / 2;
constexpr uint32_t BARS = 8;
constexpr uint32_t US_FIRST = 500000;   // 120 beats per minute
constexpr uint32_t US_SECOND = 476190;  // 126 beats per minute from bar 5
// Channels are 0-based, so DRUMS = 9 is the percussion channel that General MIDI numbers 10.
constexpr uint8_t PIANO = 0, BASS = 1, FLUTE = 2, DRUMS = 9; // channels
constexpr uint8_t KICK = 36, SNARE = 38, HIHAT = 42;         // General MIDI drum notes

// Root, third and fifth in octave 4 of each half bar's chord:
// C | Am | F | G | C | Am | Dm G | C
const uint8_t CHORDS[BARS * 2][3] = {
    {60, 64, 67}, {60, 64, 67}, {57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {53, 57, 60}, {55, 59, 62}, {55, 59, 62},
    {60, 64, 67}, {60, 64, 67}, {57, 60, 64}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}, {60, 64, 67}, {60, 64, 67},
};

// One melody note: a key and a length in whole quarters. The lengths in MELODY add up to 32
// quarters, exactly the eight bars.
struct MelodyNote {
    uint8_t note;
    uint8_t quarters;
};
const MelodyNote MELODY[] = {
    {76, 1}, {79, 1}, {84, 2},          // C
    {81, 1}, {79, 1}, {76, 2},          // Am
    {77, 1}, {81, 1}, {84, 1}, {81, 1}, // F
    {79, 2}, {74, 1}, {71, 1},          // G
    {72, 1}, {76, 1}, {79, 1}, {84, 1}, // C
    {88, 2}, {84, 1}, {81, 1},          // Am
    {77, 1}, {74, 1}, {79, 1}, {83, 1}, // Dm G
    {84, 4},                            // C
};

// Setup events go straight into the track. Notes are buffered apart so that finish can sort them
// and append them after the setup.
class TrackWriter {
public:
    explicit TrackWriter(const std::string &name) {
        track.events.push_back({0, smf::META, smf::META_TRACK_NAME, {name.begin(), name.end()}});
    }
    void note(uint32_t tick, uint8_t channel, uint8_t key, uint8_t velocity, uint32_t length) {
        notes.push_back({tick, uint8_t(0x90 | channel), 0, {key, velocity}});
        notes.push_back({tick + length, uint8_t(0x80 | channel), 0, {key, 0}});
    }
    void setUp(uint8_t channel, uint8_t program, uint8_t volume, uint8_t pan) {
        track.events.push_back({0, uint8_t(0xC0 | channel), 0, {program}});
        track.events.push_back({0, uint8_t(0xB0 | channel), 0, {7, volume}});
        track.events.push_back({0, uint8_t(0xB0 | channel), 0, {10, pan}});
    }
    // The notes in time order, note-offs before note-ons at the same tick.
    smf::Track finish() {
        std::stable_sort(notes.begin(), notes.end(), [](const smf::Event &a, const smf::Event &b) {
            // At equal ticks 0x80 sorts before 0x90, so a key that ends and starts again on one
            // tick is switched off first.
            return a.tick != b.tick ? a.tick < b.tick : (a.status & 0xF0) < (b.status & 0xF0);
        });
        track.events.insert(track.events.end(), notes.begin(), notes.end());
        return track;
    }

private:
    smf::Track track;
    std::vector<smf::Event> notes;
};

smf::Track conductor() {
    // The writer is used only for the track-name event; the meta events below are appended after
    // it.
    TrackWriter writer("tempra demo");
    smf::Track track = writer.finish();
    // Tempo data is three big-endian bytes: 500000 becomes 07 A1 20.
    const uint8_t first[] = {US_FIRST >> 16, (US_FIRST >> 8) & 0xFF, US_FIRST & 0xFF};
    const uint8_t second[] = {US_SECOND >> 16, (US_SECOND >> 8) & 0xFF, US_SECOND & 0xFF};
    track.events.push_back({0, smf::META, smf::META_TIME_SIGNATURE, {4, 2, 24, 8}});
    track.events.push_back({0, smf::META, smf::META_TEMPO, {first, first + 3}});
    track.events.push_back({0, smf::SYSEX, 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}}); // General MIDI on
    track.events.push_back({4 * BAR, smf::META, smf::META_TEMPO, {second, second + 3}});
    return track;
}

smf::Track piano() {
    TrackWriter writer("piano");
    writer.setUp(PIANO, 0, 90, 50);
    // Broken chords in eighths; the last bar holds the chord.
    const unsigned pattern[4] = {0, 1, 2, 1};
    // Fourteen half bars cover bars 1 to 7. For example, half 3, eighth 2 starts at 3 * 960 + 2 *
    // 240 = 3360.
    for (uint32_t half = 0; half < BARS * 2 - 2; ++half) {
        for (uint32_t eighth = 0; eighth < 4; ++eighth)
            writer.note(half * HALF_BAR + eighth * QUARTER / 2, PIANO, CHORDS[half][pattern[eighth]], 70, QUARTER / 2);
    }
    for (const uint8_t key : CHORDS[BARS * 2 - 1])
        writer.note((BARS - 1) * BAR, PIANO, key, 75, BAR);
    return writer.finish();
}

smf::Track bass() {
    TrackWriter writer("bass");
    writer.setUp(BASS, 33, 100, 64);
    for (uint32_t half = 0; half < BARS * 2; ++half) {
        // The bass plays two octaves below the chord root, so 60 becomes 36. A length of QUARTER -
        // 40 = 440 ticks leaves a gap before the next note.
        const uint8_t root = uint8_t(CHORDS[half][0] - 24);
        writer.note(half * HALF_BAR, BASS, root, 95, QUARTER - 40);
        // Beat two of each half bar repeats the root on even halves and plays the fifth (root + 7)
        // on odd ones.
        writer.note(half * HALF_BAR + QUARTER, BASS, uint8_t(half % 2 ? root + 7 : root), 80, QUARTER - 40);
    }
    return writer.finish();
}

smf::Track flute() {
    TrackWriter writer("flute");
    writer.setUp(FLUTE, 73, 100, 78);
    uint32_t tick = 0;
    for (const MelodyNote &note : MELODY) {
        // Each note sounds 30 ticks short of its length while tick advances by the full length, so
        // consecutive notes stay separate.
        writer.note(tick, FLUTE, note.note, 88, note.quarters * QUARTER - 30);
        tick += note.quarters * QUARTER;
    }
    return writer.finish();
}

smf::Track drums() {
    TrackWriter writer("drums");
    writer.setUp(DRUMS, 0, 100, 64);
    // Seven bars have kick on beats 1 and 3, snare on 2 and 4, an accent on the downbeat and
    // hi-hat on every eighth. Bar 8 is a single kick.
    for (uint32_t bar = 0; bar < BARS - 1; ++bar) {
        for (uint32_t beat = 0; beat < 4; ++beat) {
            const uint32_t tick = bar * BAR + beat * QUARTER;
            writer.note(tick, DRUMS, beat % 2 ? SNARE : KICK, beat == 0 ? 110 : 90, QUARTER / 4);
            writer.note(tick, DRUMS, HIHAT, 70, QUARTER / 4);
            writer.note(tick + QUARTER / 2, DRUMS, HIHAT, 55, QUARTER / 4);
        }
    }
    writer.note((BARS - 1) * BAR, DRUMS, KICK, 110, QUARTER);
    return writer.finish();
}

} // namespace

smf::File demoSong() {
    smf::File file;
    file.format = 1;
    file.division = QUARTER;
    file.tracks = {conductor(), piano(), bass(), flute(), drums()};
    return file;
}

} // namespace songlib
