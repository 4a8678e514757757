/*
 * Saves and loads an editor record's rows, effect blocks and drum setup as comma-separated number
 * lists, one key each, in a profile section named after the record's port, through the platform's
 * private-profile calls. Profile ties every read and write to that section and to the record's
 * settings path, and parseNumbers and joinNumbers convert between the lists and int32 arrays.
 * saveSettings writes only the arrays the record points to. loadSettings fills each array it
 * points to from its key, or from the standard's defaults when the path is null or the key is
 * missing or malformed. A null path sets TONALIS_STATUS_NO_SETTINGS_PATH in both.
 */
#include "settings.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include "batch.h"
#include "effect_catalogue.h"
#include "library_state.h"
#include "tables.h"

namespace tonalis {
namespace {

// Indexed by row, in the same order as record.rows and the row tables. Renaming a key makes
// existing files load that row's defaults.
constexpr const char *kRowKeys[kRows] = {"BANKLSB",   "FX1",      "FX3",      "FX4",       "VIBRATE",
                                         "VIBDEPTH",  "VIBDELAY", "FILTCUTOFF", "FILTRESON", "BANKMSB",
                                         "EGATTACK",  "EGDECAY",  "EGRELEASE", "PORTATIME", "PORTASWITCH"};
constexpr const char *kBlockKeys[kXgBlocks] = {"REVERB", "CHORUS", "VARIATION"};
constexpr const char *kPathKey = "FXPATH";
constexpr const char *kDrumChannelKey = "DRCHANMAP";
// Bit n of the stored map marks zero-based channel n as a drum channel, so only bit 9 (channel 10)
// is set by default.
constexpr int32_t kDefaultDrumChannels = 1 << kDrumChannelIndex; // 512: channel 10
// With 16 type and 6 block slots this is 23 numbers per block key: the type first, then the type
// parameters, then the block parameters.
constexpr int kBlockValues = 1 + kEffectSlots + kBlockSlots;     // type, type and block parameters
// With 11 drum parameters each note key holds 12 numbers, and the enabled flag comes last.
constexpr int kNoteValues = kDrumParams + 1;                     // parameters, enabled flag

class Profile {
public:
    // The section name is built once. Only the pointer to the path is kept, so record.settingsPath
    // must stay valid while the Profile is used.
    explicit Profile(const EditorRecord &record) : section_(settingsSection(record.port)), path_(record.settingsPath) {}
    // size is the buffer size given to the platform read. The lists use kListValueSize and FXPATH
    // uses kPathValueSize.
    std::string read(const char *key, uint32_t size) const {
        return platform().getPrivateProfileString(section_.c_str(), key, size, path_);
    }
    // Returns false for a missing or malformed value. Entries before the failing number may
    // already be written, so callers use `numbers` only on true.
    bool readNumbers(const char *key, int count, int32_t *numbers) const {
        return parseNumbers(read(key, kListValueSize), count, numbers);
    }
    void write(const char *key, const std::string &value) const {
        platform().writePrivateProfileString(section_.c_str(), key, value.c_str(), path_);
    }
    // Writes a null value for the key, which saveDrums uses to drop the keys of notes that are no
    // longer enabled.
    void remove(const char *key) const { platform().writePrivateProfileString(section_.c_str(), key, nullptr, path_); }

private:
    std::string section_;
    const char *path_;
};

// The cast to unsigned char is needed because std::isspace is undefined for negative char values
// other than EOF.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One "%d" from `text` at `at`; false when there is no number or it
// overflows 32 bits.
bool parseNumber(const std::string &text, size_t &at, int32_t &number) {
    // Leading whitespace is skipped only before the sign, so "- 5" fails at the digit check.
    while (at < text.size() && isSpace(text[at]))
        ++at;
    bool negative = false;
    // Only one sign is taken, so "--1" and "+-1" return false.
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    if (at >= text.size() || !isDigit(text[at]))
        return false;
    int64_t magnitude = 0;
    // The limit is 2147483648, one past INT32_MAX, so "-2147483648" parses while "2147483648" is
    // rejected below.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (at < text.size() && isDigit(text[at])) {
        magnitude = magnitude * 10 + (text[at++] - '0');
        // Checking after every digit keeps magnitude below about 2.2e10, well inside int64. For
        // example, "99999999999" fails at its eleventh digit.
        if (magnitude > kLimit)
            return false;
    }
    if (!negative && magnitude == kLimit)
        return false;
    number = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

void saveDrums(const Profile &profile, const DrumData &drums) {
    // One bit per drum channel. For example, drum channels 4 and 9 give 16 + 512 = 528.
    int32_t channelMap = 0;
    for (int channel = 0; channel < kChannels; ++channel)
        if (drums.drumChannel[channel])
            channelMap |= 1 << channel;
    profile.write(kDrumChannelKey, std::to_string(channelMap));
    // Keys of drum notes that are no longer enabled go first, so that a
    // later load does not bring them back as enabled; a key that an enabled
    // note shares with them is written again below.
    for (int channel = 0; channel < kChannels; ++channel)
        if (drums.drumChannel[channel])
            for (int note = 0; note < kNotes; ++note)
                if (!drums.note[channel][note].enabled)
                    profile.remove(drumNoteKey(channel, note).c_str());
    // Only enabled notes on drum channels are written. Keys of notes on other channels are neither
    // written nor removed.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!drums.drumChannel[channel])
            continue;
        for (int note = 0; note < kNotes; ++note) {
            const DrumNoteRecord &noteRecord = drums.note[channel][note];
            if (!noteRecord.enabled)
                continue;
            int32_t values[kNoteValues];
            for (int p = 0; p < kDrumParams; ++p)
                values[p] = noteRecord.value[p];
            // This is always 1 here, because disabled notes are skipped above.
            values[kDrumParams] = noteRecord.enabled;
            profile.write(drumNoteKey(channel, note).c_str(), joinNumbers(values, kNoteValues));
        }
    }
}

void loadDrums(const Profile &profile, bool present, DrumData &drums) {
    // With no settings path the map stays at the default, so only channel 10 becomes a drum
    // channel.
    int32_t channelMap = kDefaultDrumChannels;
    // A missing or unparsable DRCHANMAP also falls back to channel 10 alone.
    if (present && !parseNumbers(profile.read(kDrumChannelKey, kListValueSize), 1, &channelMap))
        channelMap = kDefaultDrumChannels;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Bits at kChannels and above are ignored.
        drums.drumChannel[channel] = (channelMap >> channel) & 1;
        for (int note = 0; note < kNotes; ++note) {
            DrumNoteRecord &noteRecord = drums.note[channel][note];
            int32_t values[kNoteValues];
            // Notes on channels that are not drum channels always take kDefaultDrumNote, even when
            // a key for them exists. Because that default is not enabled, a missing key leaves the
            // note disabled.
            if (present && drums.drumChannel[channel] &&
                profile.readNumbers(drumNoteKey(channel, note).c_str(), kNoteValues, values)) {
                for (int p = 0; p < kDrumParams; ++p)
                    noteRecord.value[p] = static_cast<uint8_t>(values[p]);
                noteRecord.enabled = static_cast<uint8_t>(values[kDrumParams]);
            } else {
                noteRecord = kDefaultDrumNote;
            }
        }
    }
}

} // namespace

// Each number after the first needs a ',' right after the previous digits. Whitespace is allowed
// only after the comma, so "1, 2" parses but "1 ,2" does not. A count of 0 always succeeds.
bool parseNumbers(const std::string &text, int count, int32_t *numbers) {
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (at >= text.size() || text[at++] != ','))
            return false;
        if (!parseNumber(text, at, numbers[i]))
            return false;
    }
    return true;
}

// For example, {40, -64} gives "40,-64", and a count of 0 gives an empty string.
std::string joinNumbers(const int32_t *numbers, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(numbers[i]);
    }
    return text;
}

// For example, port 3 gives "GS-XG-3".
std::string settingsSection(int16_t port) { return "GS-XG-" + std::to_string(port); }

// For example, channel 9 note 36 gives "DRNOTE936".
std::string drumNoteKey(int channel, int note) { return "DRNOTE" + std::to_string(channel) + std::to_string(note); }

void saveSettings(EditorRecord &record) {
    // Without a path nothing is written and only the status changes.
    if (!record.settingsPath) {
        record.status = TONALIS_STATUS_NO_SETTINGS_PATH;
        return;
    }
    const Profile profile(record);
    // FXPATH is written only for a port that has a preset directory slot.
    if (hasPresetDirectory(record.port))
        profile.write(kPathKey, state().presetDirectory[record.port]);
    for (int row = 0; row < kRows; ++row) {
        // A null row is skipped, and its key keeps whatever value the file already had.
        if (const uint16_t *values = record.rows[row]) {
            int32_t numbers[kChannels];
            for (int channel = 0; channel < kChannels; ++channel)
                numbers[channel] = values[channel];
            profile.write(kRowKeys[row], joinNumbers(numbers, kChannels));
        }
    }
    if (const EffectData *effects = record.effectData) {
        for (int block = 0; block < kXgBlocks; ++block) {
            int32_t numbers[kBlockValues];
            numbers[0] = effects->type[block];
            for (int i = 0; i < kEffectSlots; ++i)
                numbers[1 + i] = effects->typeParameter[block][i];
            for (int j = 0; j < kBlockSlots; ++j)
                numbers[1 + kEffectSlots + j] = effects->blockParameter[block][j];
            // The order is type, type parameters, then block parameters, which is the same order
            // loadSettings reads back.
            profile.write(kBlockKeys[block], joinNumbers(numbers, kBlockValues));
        }
    }
    if (record.drumData)
        saveDrums(profile, *record.drumData);
}

void loadSettings(EditorRecord &record) {
    // Without a path every key counts as missing: everything takes its default.
    const bool present = record.settingsPath != nullptr;
    // Chooses the XG or GS defaults for everything that falls back below.
    const bool xg = isXg(record);
    // Built even without a path. Every read below is guarded by `present`.
    const Profile profile(record);
    if (!present) {
        record.status = TONALIS_STATUS_NO_SETTINGS_PATH;
    } else if (hasPresetDirectory(record.port)) {
        const std::string directory = profile.read(kPathKey, kPathValueSize);
        char *slot = state().presetDirectory[record.port];
        // The value is read into a 512-byte buffer, then cut to kPathLength - 1 characters so the
        // slot always ends with a NUL.
        const size_t length = std::min<size_t>(directory.size(), kPathLength - 1);
        std::memcpy(slot, directory.data(), length);
        slot[length] = '\0';
    }
    for (int row = 0; row < kRows; ++row) {
        uint16_t *values = record.rows[row];
        if (!values)
            continue;
        int32_t numbers[kChannels];
        // One bad or short list resets the whole row to defaults, not only the unreadable
        // channels.
        const bool read = present && profile.readNumbers(kRowKeys[row], kChannels, numbers);
        for (int channel = 0; channel < kChannels; ++channel)
            values[channel] = read ? static_cast<uint16_t>(numbers[channel]) : rowDefault(xg, row, channel);
    }
    if (EffectData *effects = record.effectData) {
        for (int block = 0; block < kXgBlocks; ++block) {
            int32_t numbers[kBlockValues];
            // A block whose key is missing or has fewer than 23 numbers goes wholly to
            // resetEffectBlock for the current standard, not partly from the file.
            if (!present || !profile.readNumbers(kBlockKeys[block], kBlockValues, numbers)) {
                resetEffectBlock(*effects, xg, block);
                continue;
            }
            effects->type[block] = static_cast<uint16_t>(numbers[0]);
            for (int i = 0; i < kEffectSlots; ++i)
                effects->typeParameter[block][i] = static_cast<uint16_t>(numbers[1 + i]);
            for (int j = 0; j < kBlockSlots; ++j)
                effects->blockParameter[block][j] = static_cast<uint16_t>(numbers[1 + kEffectSlots + j]);
        }
    }
    // Called even without a path, so a null path still resets the drum map and every note.
    if (record.drumData)
        loadDrums(profile, present, *record.drumData);
}

} // namespace tonalis
