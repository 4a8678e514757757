// The example modules GAIN4.KXM, ECHO4.KXM and TONE4.KXM loaded through
// kelvo.dll: sample-exact chains, the echo's repeats, settings files and
// the modules' own dialogs.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include "kelvo.h"
#include "kxm_ids.h"
#include "test_support.h"

namespace {

// Module indices follow the order kelvoGetName reports, which the first test checks.
enum Module { Gain, Echo, Tone }; // table order: "Gain", "Stereo Echo", "Test Tone"
constexpr uint32_t kTrack = 1;
constexpr int kRate = 44100;
constexpr uint8_t kUnplaced = KELVO_NOT_PLACED;

// Mirrors kxmSaturate so the expected samples are computed the way the modules compute theirs.
int16_t saturate(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// Interleaved stereo frames.
using Frames = std::vector<int16_t>;

class ExampleModules : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test loads kelvo.dll afresh; without it nothing below can run.
        ASSERT_NE(kelvo.module(), nullptr);
        // The three modules are copied into a fresh folder and the search places point at it, so
        // kelvoInit with name tag '4' finds exactly these 3.
        folder = temp.folder("fx");
        for (const char *file : {"GAIN4.KXM", "ECHO4.KXM", "TONE4.KXM"})
            copyModule(file, folder, file);
        places.setProfile(folder);
        ASSERT_EQ(KELVO_EXPORT(kelvo, kelvoInit)(GetModuleHandleA(nullptr), nullptr, 0, 0, 0, 0, '4'), 1u);
        ASSERT_EQ(KELVO_EXPORT(kelvo, kelvoGetNumber)(), 3);
    }
    // Loads a settings file in profile form into a module.
    void settings(Module module, const std::string &text) {
        // One file per module, so settings for one module never overwrite another's file within a
        // test.
        const std::string file = temp.path() + "settings" + std::to_string(module) + ".ini";
        writeTextFile(file, text);
        // The value 0 is ignored by the example modules, which read every [Set<n>] section the
        // file has; keys left out keep their current values.
        KELVO_EXPORT(kelvo, kelvoLoad)(module, file.c_str(), 0);
    }
    // One run of the track: start, one buffer, stop.
    uint32_t run(Frames &frames, const uint8_t (&positions)[3], uint32_t silence = 0) {
        // The positions set the chain order: the module at position 0 runs first, and kUnplaced
        // leaves a module out of this track.
        KELVO_EXPORT(kelvo, kelvoSetTrackOrder)(kTrack, positions);
        KELVO_EXPORT(kelvo, kelvoBegProcess)(kTrack);
        const uint32_t ran = KELVO_EXPORT(kelvo, kelvoProcessBuf)(
            kTrack, frames.data(), static_cast<uint32_t>(frames.size() * sizeof(int16_t)), silence, 0);
        KELVO_EXPORT(kelvo, kelvoEndProcess)(kTrack);
        return ran;
    }
    // The module DLL itself, for its parameter accessors.
    template <typename F> F moduleEntry(const char *file, const char *name) {
        // The module has already been loaded by kelvo.dll from the copied path, so
        // GetModuleHandleA finds it without loading it again.
        HMODULE module = GetModuleHandleA((folder + file).c_str());
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }

    SearchPlaces places;
    TempFolder temp;
    KelvoLibrary kelvo;
    std::string folder;
};

TEST_F(ExampleModules, LoadWithTheirNamesAndMarks) {
    const char *names[] = {"Gain", "Stereo Echo", "Test Tone"};
    for (uint32_t module = 0; module < 3; ++module) {
        char name[KELVO_NAME_SIZE];
        EXPECT_STREQ(KELVO_EXPORT(kelvo, kelvoGetName)(module, name), names[module]);
        uint8_t mark[KELVO_MARK_SIZE];
        KELVO_EXPORT(kelvo, kelvoGetMark)(module, mark);
        // The first 4 bytes of each mark read "KXM ".
        EXPECT_EQ(std::string(reinterpret_cast<char *>(mark), 4), "KXM ");
    }
}

// Square wave of Test Tone at 4410 Hz and 44100 Hz: 5 frames up, 5 down.
int32_t toneAt(uint32_t frame, int32_t level) { return frame % 10 < 5 ? level : -level; }

// Gain's left 50 % and right 25 % against a 1000-level tone show the order: gain applied after the
// tone scales the tone too, gain applied first does not.
TEST_F(ExampleModules, ABufferRunsThroughTwoModulesInChainOrder) {
    settings(Gain, "[Set0]\nLeft=50\nRight=25\n");
    settings(Tone, "[Set0]\nFrequency=4410\nLevel=1000\n");
    ASSERT_EQ(KELVO_EXPORT(kelvo, kelvoConnect)(kTrack, Gain), 0);
    ASSERT_EQ(KELVO_EXPORT(kelvo, kelvoConnect)(kTrack, Tone), 0);
    constexpr uint32_t kFrames = 300;
    Frames input(2 * kFrames);
    for (uint32_t n = 0; n < kFrames; ++n) {
        // Distinct left and right patterns in about -1000..1000, plus a large left sample at frame
        // 7, so each channel's expectation is checked on its own.
        input[2 * n] = static_cast<int16_t>(static_cast<int32_t>(n * 37 % 2001) - 1000 + (n == 7 ? 32000 : 0));
        input[2 * n + 1] = static_cast<int16_t>(700 - static_cast<int32_t>(n * 53 % 1401));
    }
    struct Case {
        const char *what;
        uint8_t positions[3]; // Gain, Echo, Tone
        bool toneFirst;
    };
    for (const Case &c : {Case{"tone, then gain", {1, kUnplaced, 0}, true},
                          Case{"gain, then tone", {0, kUnplaced, 1}, false}}) {
        SCOPED_TRACE(c.what);
        Frames frames = input;
        EXPECT_EQ(run(frames, c.positions), 1u);
        for (uint32_t n = 0; n < kFrames; ++n) {
            const int32_t wave = toneAt(n, 1000);
            const int32_t percent[2] = {50, 25};
            for (int channel = 0; channel < 2; ++channel) {
                const int32_t x = input[2 * n + channel];
                // Integer division truncates toward zero, as the module's arithmetic is expected
                // to.
                const int16_t expected = c.toneFirst ? saturate(saturate(x + wave) * percent[channel] / 100)
                                                     : saturate(saturate(x * percent[channel] / 100) + wave);
                ASSERT_EQ(frames[2 * n + channel], expected) << "frame " << n << " channel " << channel;
            }
        }
    }
}

// With only Gain connected, nothing processes silence, so a silent buffer is not run at all;
// connecting Tone makes the track process silence.
TEST_F(ExampleModules, SilentBuffersRunOnlyTheModuleThatProcessesSilence) {
    settings(Gain, "[Set0]\nLeft=50\nRight=50\n");
    settings(Tone, "[Set0]\nFrequency=4410\nLevel=800\n");
    KELVO_EXPORT(kelvo, kelvoConnect)(kTrack, Gain);
    const uint8_t toneThenGain[3] = {1, kUnplaced, 0};
    KELVO_EXPORT(kelvo, kelvoSetTrackOrder)(kTrack, toneThenGain);
    KELVO_EXPORT(kelvo, kelvoBegProcess)(kTrack);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoIsTrackProcessSilence)(kTrack), 0u);
    Frames silent(2 * 20, 0);
    // 80 bytes are the 20 frames of silent, marked silent by the 1.
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoProcessBuf)(kTrack, silent.data(), 80, 1, 0), 0u);
    KELVO_EXPORT(kelvo, kelvoConnect)(kTrack, Tone);
    KELVO_EXPORT(kelvo, kelvoBegProcess)(kTrack);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoIsTrackProcessSilence)(kTrack), 1u);
    KELVO_EXPORT(kelvo, kelvoEndProcess)(kTrack);

    struct Case {
        uint32_t silence;
        int32_t level; // what reaches the output
    };
    // A silent buffer skips Gain, so the tone reaches the output at 800; a normal buffer runs Gain
    // after it, halving it to 400.
    for (const Case &c : {Case{1, 800}, Case{0, 400}}) {
        SCOPED_TRACE(c.silence);
        Frames frames(2 * 20, 0);
        EXPECT_EQ(run(frames, toneThenGain, c.silence), 1u);
        for (uint32_t n = 0; n < 20; ++n)
            ASSERT_EQ(frames[2 * n], toneAt(n, c.level)) << n;
    }
}

// Frames where an impulse of 10000 on the left channel comes out nonzero.
struct Tap {
    uint32_t frame;
    int16_t left, right;
};

// Lists each frame with either channel nonzero, in order.
std::vector<Tap> nonzeroFrames(const Frames &frames) {
    std::vector<Tap> taps;
    for (uint32_t n = 0; n < frames.size() / 2; ++n) {
        if (frames[2 * n] || frames[2 * n + 1])
            taps.push_back({n, frames[2 * n], frames[2 * n + 1]});
    }
    return taps;
}

bool operator==(const Tap &a, const Tap &b) { return a.frame == b.frame && a.left == b.left && a.right == b.right; }
// Lets gtest print a Tap as frame:left/right when a comparison fails.
void PrintTo(const Tap &tap, std::ostream *out) { *out << tap.frame << ":" << tap.left << "/" << tap.right; }

Frames impulse() {
    // 1000 frames, so the third repeat at frame 1323 falls past the buffer.
    Frames frames(2 * 1000, 0);
    frames[0] = 10000;
    return frames;
}

TEST_F(ExampleModules, TheEchoRepeatsAnImpulse) {
    // Asking for set 2 puts the settings below under [Set2].
    ASSERT_EQ(KELVO_EXPORT(kelvo, kelvoConnectToSet)(kTrack, Echo, 2), 2);
    const uint8_t echoOnly[3] = {kUnplaced, 0, kUnplaced};
    // 10 ms at 44100 Hz: 441 frames. Feedback 40 %, mix 50 %.
    struct Case {
        const char *pingPong;
        std::vector<Tap> taps;
    };
    // The taps are the dry 10000, then 10000 * 50 % at 441 and 10000 * 40 % * 50 % at 882; with
    // PingPong 1 the second repeat moves to the right channel.
    for (const Case &c : {Case{"0", {{0, 10000, 0}, {441, 5000, 0}, {882, 2000, 0}}},
                          Case{"1", {{0, 10000, 0}, {441, 5000, 0}, {882, 0, 2000}}}}) {
        SCOPED_TRACE(c.pingPong);
        settings(Echo, std::string("[Set2]\nDelay=10\nFeedback=40\nMix=50\nPingPong=") + c.pingPong + "\n");
        Frames frames = impulse();
        EXPECT_EQ(run(frames, echoOnly), 1u);
        EXPECT_EQ(nonzeroFrames(frames), c.taps);
    }
}

TEST_F(ExampleModules, SettingsSurviveARiffFile) {
    KELVO_EXPORT(kelvo, kelvoConnect)(kTrack, Echo);
    settings(Echo, "[Set0]\nDelay=10\nFeedback=0\nMix=100\n");
    const std::string riff = temp.path() + "echo.rif";
    KELVO_EXPORT(kelvo, kelvoSaveRiff)(Echo, riff.c_str(), 0);
    std::ifstream saved(riff, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The form id is followed directly by the echo's chunk id, starting at byte 12.
    EXPECT_EQ(bytes.substr(8, 8), "KXMSECHO");

    // Only Delay changes, to 20 ms; loading the RIFF file has to bring it back to 10 ms.
    settings(Echo, "[Set0]\nDelay=20\n"); // 882 frames
    KELVO_EXPORT(kelvo, kelvoLoadRiff)(Echo, riff.c_str(), 0);
    Frames frames = impulse();
    const uint8_t echoOnly[3] = {kUnplaced, 0, kUnplaced};
    run(frames, echoOnly);
    // Feedback 0 leaves a single repeat, and Mix 100 gives it the full 10000, at 441 frames rather
    // than 882.
    EXPECT_EQ(nonzeroFrames(frames), (std::vector<Tap>{{0, 10000, 0}, {441, 10000, 0}}));

    // The profile form is saved and read back the same way.
    const std::string ini = temp.path() + "echo.ini";
    // Saving in profile form writes the restored delay as text, which is read back here.
    KELVO_EXPORT(kelvo, kelvoSave)(Echo, ini.c_str(), 0);
    char delay[16];
    GetPrivateProfileStringA("Set0", "Delay", "", delay, sizeof delay, ini.c_str());
    EXPECT_STREQ(delay, "10");
}

TEST_F(ExampleModules, TheEchoDialogOpensForTheTrackAndCloses) {
    // A fresh track gets set 0, which is why the values are read below with get(0, …).
    ASSERT_EQ(KELVO_EXPORT(kelvo, kelvoConnect)(2, Echo), 0);
    HWND parent = CreateWindowA("STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    KELVO_EXPORT(kelvo, kelvoOpenDialogParent)(parent, 2, Echo, "Echo - Track 2");
    HWND dialog = FindWindowA(nullptr, "Echo - Track 2");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), parent);
    EXPECT_TRUE(IsWindowVisible(dialog));
    // The first edit field shows parameter 0's initial value, 250.
    EXPECT_EQ(GetDlgItemInt(dialog, KXM_ID_PARAMETER, nullptr, TRUE), 250u);

    // Apply takes the edited values, held to their ranges.
    SetDlgItemInt(dialog, KXM_ID_PARAMETER, 20, TRUE);
    SetDlgItemInt(dialog, KXM_ID_PARAMETER + 1, 200, TRUE);
    // IDOK is Apply: it stores the fields without closing the dialog.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    auto get = moduleEntry<KELVOPARAMGETPROC>("ECHO4.KXM", "KELVOGET");
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get(0, 0), 20u);
    // The 200 typed for parameter 1 is held to 95, its maximum here, and the field shows the
    // clamped value.
    EXPECT_EQ(get(0, 1), 95u);
    EXPECT_EQ(GetDlgItemInt(dialog, KXM_ID_PARAMETER + 1, nullptr, TRUE), 95u);

    KELVO_EXPORT(kelvo, kelvoCloseDialog)(2, Echo);
    EXPECT_FALSE(IsWindow(dialog));

    // The dialog's own Close button.
    KELVO_EXPORT(kelvo, kelvoOpenDialog)(2, Echo, "Again");
    dialog = FindWindowA(nullptr, "Again");
    ASSERT_NE(dialog, nullptr);
    // The Close button destroys the dialog without kelvoCloseDialog being called.
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(dialog));
    DestroyWindow(parent);
}

} // namespace
