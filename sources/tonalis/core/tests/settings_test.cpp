// The settings file: round trip, defaults for missing, short, oversized or
// non-numeric values, the drum-note key collision and a missing path.
#include <gtest/gtest.h>
#include <cstring>
#include "batch.h"
#include "fake_platform.h"
#include "settings.h"
#include "tables.h"

namespace tonalis::test {
namespace {

constexpr const char *kPath = "C:\\settings.ini";
constexpr const char *kSection = "GS-XG-3";

class Settings : public EditorTest {
protected:
    // Every test starts from the defaults, with the settings file at kPath.
    Settings() {
        record.settingsPath = kPath;
        resetDefaults(record);
    }
    std::string &value(const char *key) { return fake.files[kPath][kSection][key]; }
    bool hasKey(const char *key) { return fake.files[kPath][kSection].count(key) != 0; }
};

TEST(SettingsParsing, NumbersJoinedByCommas) {
    struct Case {
        const char *text;
        int count;
        bool ok;
        std::vector<int32_t> numbers;
    };
    // Accepted: spaces before a number, a sign, extra numbers, and trailing characters after the
    // last number. Rejected: too few numbers, an empty field, a space before a comma, a leading
    // non-digit, anything outside int32, and a lone sign. -2147483647 - 1 is written that way
    // because 2147483648 does not fit in int.
    for (const Case &c : {Case{"1,2,3", 3, true, {1, 2, 3}}, Case{" 1, -2,+3", 3, true, {1, -2, 3}},
                          Case{"1,2,3,4", 3, true, {1, 2, 3}}, Case{"1,2", 3, false, {}},
                          Case{"1,,3", 3, false, {}}, Case{"1 ,2,3", 3, false, {}}, Case{"a,2,3", 3, false, {}},
                          Case{"1,2,3x", 3, true, {1, 2, 3}}, Case{"", 1, false, {}},
                          Case{"2147483647,-2147483648", 2, true, {2147483647, -2147483647 - 1}},
                          Case{"2147483648", 1, false, {}}, Case{"99999999999999999999", 1, false, {}},
                          Case{"-", 1, false, {}}}) {
        std::vector<int32_t> numbers(c.count);
        EXPECT_EQ(parseNumbers(c.text, c.count, numbers.data()), c.ok) << c.text;
        // The array is checked only after a successful parse.
        if (c.ok) {
            EXPECT_EQ(numbers, c.numbers) << c.text;
        }
    }
    const int32_t numbers[] = {0, -5, 65535};
    // Numbers are joined with bare commas and no spaces, and negative values keep their sign.
    EXPECT_EQ(joinNumbers(numbers, 3), "0,-5,65535");
}

TEST(SettingsKeys, DrumNoteKeysCollide) {
    // The port is appended as a signed number, so -1 gives a doubled dash.
    EXPECT_EQ(settingsSection(-1), "GS-XG--1");
    EXPECT_EQ(drumNoteKey(1, 12), "DRNOTE112");
    // Channel and note are joined without a separator, so channel 1 note 12 and channel 11 note 2
    // map to one key.
    EXPECT_EQ(drumNoteKey(11, 2), "DRNOTE112");
    EXPECT_EQ(drumNoteKey(0, 127), "DRNOTE0127");
}

TEST_F(Settings, SaveWritesTheWholeState) {
    strcpy(state().presetDirectory[3], "C:\\Presets");
    values.rows[1][15] = 99;
    values.drums->drumChannel[9] = 1;
    values.drums->note[9][36].enabled = 1;
    values.drums->note[9][36].value[4] = 70;
    saveSettings(record);
    EXPECT_EQ(record.status, 0);
    EXPECT_EQ(value("FXPATH"), "C:\\Presets");
    EXPECT_EQ(value("BANKLSB"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(value("FX1"), "40,40,40,40,40,40,40,40,40,40,40,40,40,40,40,99");
    // Row 9 on channel 9 defaults to 127 in XG; every other channel of that row defaults to 0.
    EXPECT_EQ(value("BANKMSB"), "0,0,0,0,0,0,0,0,0,127,0,0,0,0,0,0");
    // Each block has 23 numbers: the type, then its 16 type parameters, then 6 block parameters.
    EXPECT_EQ(value("REVERB"), "1,18,10,8,13,49,0,0,0,0,40,0,3,50,8,64,0,64,64,0,0,0,0");
    EXPECT_EQ(value("VARIATION"),
              "9,3333,1667,5000,5000,74,100,10,0,0,32,0,60,28,64,46,64,64,64,0,0,0,127");
    // The drum channel map is a bit mask, so channel 9 alone gives 1 << 9 = 512.
    EXPECT_EQ(value("DRCHANMAP"), "512");
    // Eleven values come first, then the enabled flag; value[4] holds the 70 set above.
    EXPECT_EQ(value("DRNOTE936"), "64,64,64,64,70,64,127,64,64,0,0,1");
    // The keys are one FXPATH, one key per row, one per effect block, the channel map, and one key
    // for the single enabled note.
    EXPECT_EQ(fake.files[kPath][kSection].size(), 1u + 15 + 3 + 1 + 1);
}

TEST_F(Settings, RoundTrip) {
    record.standard = TONALIS_GS;
    strcpy(state().presetDirectory[3], "D:\\Effects");
    for (int row = 0; row < kRows; ++row)
        for (int channel = 0; channel < kChannels; ++channel)
            values.rows[row][channel] = static_cast<uint16_t>(row * 16 + channel);
    // 65535 checks that the full 16-bit range survives the text form.
    values.rows[2][0] = 65535;
    values.effects.type[1] = 5;
    values.effects.typeParameter[1][6] = 77;
    values.effects.blockParameter[2][4] = 1;
    values.drums->drumChannel[2] = 1;
    values.drums->drumChannel[9] = 1;
    values.drums->note[2][60] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1};
    values.drums->note[9][127] = {{127, 0, 127, 0, 127, 0, 127, 0, 127, 0, 127}, 1};
    saveSettings(record);

    HostValues saved;
    std::memcpy(saved.rows, values.rows, sizeof values.rows);
    saved.effects = values.effects;
    *saved.drums = *values.drums;
    // Clearing the directory and resetting the defaults make every compared value come back from
    // the file. drumChannel[2] is cleared too, so the channel map has to restore it.
    strcpy(state().presetDirectory[3], "");
    resetDefaults(record);
    values.drums->drumChannel[2] = 0;
    loadSettings(record);

    EXPECT_EQ(record.status, 0);
    EXPECT_STREQ(state().presetDirectory[3], "D:\\Effects");
    // Rows, effects and drum data are compared byte for byte against the snapshot taken before the
    // reset.
    EXPECT_EQ(std::memcmp(values.rows, saved.rows, sizeof values.rows), 0);
    EXPECT_EQ(std::memcmp(&values.effects, &saved.effects, sizeof values.effects), 0);
    EXPECT_EQ(std::memcmp(values.drums.get(), saved.drums.get(), sizeof(DrumData)), 0);
}

TEST_F(Settings, MissingShortOrBadRowsLoadTheRowDefault) {
    saveSettings(record);
    value("FX1") = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";            // 15 values
    value("FX3") = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,x";          // non-numeric
    value("FX4") = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,99999999999"; // oversized
    value("BANKMSB") = "";
    fake.files[kPath][kSection].erase("VIBRATE");
    value("BANKLSB") = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17";   // extra values are ignored
    value("EGATTACK") = "-1,65536,2,3,4,5,6,7,8,9,10,11,12,13,14,15";  // stored without range limits
    // Filling every row with 5 makes each row that falls back to its default visible.
    for (int row = 0; row < kRows; ++row)
        for (int channel = 0; channel < kChannels; ++channel)
            values.rows[row][channel] = 5;
    loadSettings(record);
    for (int channel = 0; channel < kChannels; ++channel) {
        // Each broken or missing key resets only its own row, to that row's default on every
        // channel.
        EXPECT_EQ(values.rows[1][channel], 40);
        EXPECT_EQ(values.rows[2][channel], 0);
        EXPECT_EQ(values.rows[3][channel], 0);
        EXPECT_EQ(values.rows[4][channel], 64);
        EXPECT_EQ(values.rows[9][channel], channel == 9 ? 127 : 0);
        // The extra values of BANKLSB are dropped, leaving 1 to 16.
        EXPECT_EQ(values.rows[0][channel], channel + 1);
    }
    // Values are stored as uint16, so -1 wraps to 65535 and 65536 wraps to 0.
    EXPECT_EQ(values.rows[10][0], 65535);
    EXPECT_EQ(values.rows[10][1], 0);
}

TEST_F(Settings, BadBlocksLoadTheBlockDefault) {
    saveSettings(record);
    // 22 values are one short, so the whole reverb block falls back to its default: type 1, first
    // type parameter 18, first block parameter 64.
    value("REVERB") = "3,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1,2,3,4,5"; // 22 values
    fake.files[kPath][kSection].erase("VARIATION");
    value("CHORUS") = "13,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1,2,3,4,5,6";
    // Zeroing the effects means the expected defaults can only come from the load.
    values.effects = {};
    loadSettings(record);
    EXPECT_EQ(values.effects.type[0], 1);
    EXPECT_EQ(values.effects.typeParameter[0][0], 18);
    EXPECT_EQ(values.effects.blockParameter[0][0], 64);
    // The missing variation key gives the variation default: type 9 with first parameter 3333.
    EXPECT_EQ(values.effects.type[2], 9);
    EXPECT_EQ(values.effects.typeParameter[2][0], 3333);
    EXPECT_EQ(values.effects.type[1], 13); // accepted as stored
    // The 23rd value lands in blockParameter[1][5].
    EXPECT_EQ(values.effects.blockParameter[1][5], 6);
}

TEST_F(Settings, DrumKeys) {
    values.drums->drumChannel[1] = 1;
    values.drums->drumChannel[11] = 1;
    values.drums->drumChannel[5] = 1;
    values.drums->note[1][12] = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1};
    values.drums->note[11][2] = {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 1};
    values.drums->note[5][40] = {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 1};
    values.drums->note[7][40] = {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 1}; // not a drum channel: not saved
    saveSettings(record);
    // The two notes share one key; the later (channel index 11) is kept.
    EXPECT_EQ(value("DRNOTE112"), "2,2,2,2,2,2,2,2,2,2,2,1");
    // 1 << 1 | 1 << 5 | 1 << 11 = 2 + 32 + 2048 = 2082.
    EXPECT_EQ(value("DRCHANMAP"), std::to_string(1 << 1 | 1 << 5 | 1 << 11));
    EXPECT_FALSE(hasKey("DRNOTE740"));

    value("DRNOTE540") = "9,9,9";                 // short: the note becomes the default
    value("DRNOTE541") = "300,1,1,1,1,1,1,1,1,1,1,2"; // the low byte of each value
    loadSettings(record);
    // Both notes read the one shared key, so note[1][12] also comes back with channel 11's value
    // 2.
    EXPECT_EQ(values.drums->note[1][12].value[0], 2);
    EXPECT_EQ(values.drums->note[11][2].value[0], 2);
    EXPECT_EQ(std::memcmp(&values.drums->note[5][40], &kDefaultDrumNote, sizeof(DrumNoteRecord)), 0);
    // 300 & 0xFF = 44, while the enabled field keeps its 2 unchanged.
    EXPECT_EQ(values.drums->note[5][41].value[0], 300 & 0xFF);
    EXPECT_EQ(values.drums->note[5][41].enabled, 2);
    // A note without a key loads as the default.
    EXPECT_EQ(std::memcmp(&values.drums->note[7][40], &kDefaultDrumNote, sizeof(DrumNoteRecord)), 0);
    // The loaded map replaces the default, so channel 9 is no longer a drum channel.
    EXPECT_EQ(values.drums->drumChannel[9], 0);
    EXPECT_EQ(values.drums->drumChannel[5], 1);
}

// A note saved as enabled and disabled later loses its key at the next
// save, so that loading does not bring it back as enabled.
TEST_F(Settings, DisabledNotesLoseTheirKeys) {
    values.drums->drumChannel[9] = 1;
    values.drums->note[9][38].enabled = 1;
    saveSettings(record);
    EXPECT_TRUE(hasKey("DRNOTE938"));
    values.drums->note[9][38].enabled = 0;
    saveSettings(record);
    EXPECT_FALSE(hasKey("DRNOTE938"));
    loadSettings(record);
    EXPECT_EQ(values.drums->note[9][38].enabled, 0);
}

TEST_F(Settings, DrumChannelMapDefaultsToChannelTen) {
    saveSettings(record);
    for (const char *map : {"", "none"}) {
        value("DRCHANMAP") = map;
        values.drums->drumChannel[9] = 0;
        loadSettings(record);
        // An empty or non-numeric map falls back to channel 9 as the only drum channel checked
        // here.
        EXPECT_EQ(values.drums->drumChannel[9], 1) << map;
    }
}

TEST_F(Settings, WithoutAPathSaveWritesNothingAndLoadTakesDefaults) {
    record.settingsPath = nullptr;
    saveSettings(record);
    EXPECT_EQ(record.status, TONALIS_STATUS_NO_SETTINGS_PATH);
    // Without a path there is no profile write at all.
    EXPECT_EQ(fake.profileWrites, 0);

    record.port = 12; // also for a port without a preset directory
    record.status = 0;
    values.rows[1][0] = 1;
    values.effects.type[0] = 4;
    values.drums->drumChannel[3] = 1;
    values.drums->note[3][3].enabled = 1;
    // The load still resets rows, effects and drums to their defaults and sets the same status.
    loadSettings(record);
    EXPECT_EQ(record.status, TONALIS_STATUS_NO_SETTINGS_PATH);
    EXPECT_EQ(values.rows[1][0], 40);
    EXPECT_EQ(values.effects.type[0], 1);
    EXPECT_EQ(values.drums->drumChannel[3], 0);
    EXPECT_EQ(values.drums->drumChannel[9], 1);
    EXPECT_EQ(values.drums->note[3][3].enabled, 0);
}

TEST_F(Settings, AbsentArraysAreLeftOut) {
    record.rows[4] = nullptr;
    record.effectData = nullptr;
    record.drumData = nullptr;
    record.port = 9;
    saveSettings(record);
    // Dropping the absent row from the row keys leaves 14, and there are no effect or drum keys.
    EXPECT_EQ(fake.files[kPath]["GS-XG-9"].size(), 14u); // rows only: no FXPATH for port 9
    loadSettings(record);
    // Loading with absent arrays still succeeds.
    EXPECT_EQ(record.status, 0);
}

TEST_F(Settings, LongPathsAreCutToTheBuffer) {
    saveSettings(record);
    value("FXPATH") = std::string(600, 'x');
    loadSettings(record);
    // The 600 characters are cut to 511, leaving room for the terminating zero.
    EXPECT_EQ(std::strlen(state().presetDirectory[3]), 511u);
}

} // namespace
} // namespace tonalis::test
