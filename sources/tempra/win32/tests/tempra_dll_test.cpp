// Loads tempra.dll as a host does and checks its exports, with the MIDI
// stand-in in place of the platform's multimedia library.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>
#include <memory>
#include "standin.h"
#include "tempra.h"

namespace {

class TempraDll : public ::testing::Test {
protected:
    // The DLL is loaded once for the whole suite and shared by every test through the static
    // module; SetUp still asserts on it, so a failed load is reported in each test rather than
    // crashing on a null module.
    static void SetUpTestSuite() { module = LoadLibraryA("tempra.dll"); }
    static void TearDownTestSuite() { FreeLibrary(module); }
    void SetUp() override {
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(standin.loaded()) << "the MIDI stand-in is not the loaded winmm.dll";
        standin.reset();
    }
    // Looks up an export by name and casts it to the prototype F; it yields null when the name is
    // not exported.
    template <typename F> static F get(const char *name) {
        return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }
    static HMODULE module;
    StandinControl standin;
};
HMODULE TempraDll::module = nullptr;

TEST_F(TempraDll, ExportsAllNineteenProceduresByName) {
    for (const char *name :
         {"PlayProc", "AccuratePlayProc", "AccurateMtcProc", "ExtPlayProc", "RecProc", "NoteOffProc",
          "DelayedNoteOffProc", "QueueMidiMessage", "mepFree", "ZLibVersion", "LongMulDiv", "zFloatTempoToWord",
          "ztimerGetDelayFromTempoAndRes", "ztimerPrepareEvent", "ztimerStartEvent", "ztimerKillEvent",
          "ztimerChangeEventDelay", "ztimerGetMinDelay", "ztimerIsAvail"}) {
        // Only presence by name is checked here; the prototypes are exercised by the other tests.
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
}

TEST_F(TempraDll, VersionAndCounter) {
    // The platform's performance-counter frequency fixes the minimum delay: one counter period in
    // microseconds plus one, truncated, so a 10 MHz counter gives 0.1 + 1 = 1.
    EXPECT_EQ(get<decltype(&ZLibVersion)>("ZLibVersion")(), 0x0400);
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_NE(get<decltype(&ztimerIsAvail)>("ztimerIsAvail")(), 0u);
    EXPECT_EQ(get<decltype(&ztimerGetMinDelay)>("ztimerGetMinDelay")(),
              static_cast<DWORD>(1000000.0 / static_cast<double>(frequency.QuadPart) + 1.0));
}

TEST_F(TempraDll, ArithmeticThroughTheExports) {
    auto longMulDiv = get<decltype(&LongMulDiv)>("LongMulDiv");
    struct MulDivCase {
        LONG a, b, c, result;
    };
    // The cases trace rounding to nearest: 10*120/1250 = 0.96 gives 1, 5*120/1250 = 0.48 gives 0,
    // 2*1250/120 = 20.83 gives 21, -3/2 = -1.5 gives -2, and a zero divisor gives -1.
    for (const MulDivCase &c : {MulDivCase{10, 120, 1250, 1}, MulDivCase{5, 120, 1250, 0},
                                MulDivCase{2, 1250, 120, 21}, MulDivCase{-3, 1, 2, -2}, MulDivCase{1, 1, 0, -1}}) {
        EXPECT_EQ(longMulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
        // The host may equally call the platform's MulDiv: they agree.
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
    }

    auto tempoToWord = get<decltype(&zFloatTempoToWord)>("zFloatTempoToWord");
    struct TempoCase {
        float bpm;
        WORD word;
    };
    // Low byte holds the whole beats and high byte the hundredths, rounded: 120.5 gives 0x32 = 50
    // over 0x78 = 120, 97.125 gives 13, and 99.999 gives 100 hundredths over 99 with no carry.
    for (const TempoCase &c : {TempoCase{120.0f, 0x0078}, TempoCase{120.5f, 0x3278}, TempoCase{97.125f, 0x0D61},
                               TempoCase{72.004f, 0x0048}, TempoCase{72.006f, 0x0148},
                               TempoCase{99.999f, 0x6463}, TempoCase{133.33f, 0x2185}}) {
        EXPECT_EQ(tempoToWord(c.bpm), c.word) << c.bpm;
    }

    auto delay = get<decltype(&ztimerGetDelayFromTempoAndRes)>("ztimerGetDelayFromTempoAndRes");
    // 60e6 / (120 * 480) = 1041.67 microseconds per tick; the second word is 120.5 beats, so 60e6
    // / (120.5 * 96). A zero tempo word yields 0 instead of dividing by zero.
    EXPECT_NEAR(delay(0x0078, 480), 1041.6666666666667, 1e-9);
    EXPECT_NEAR(delay(0x3278, 96), 5186.7219917012448, 1e-9);
    EXPECT_EQ(delay(0, 96), 0.0);
}

TEST_F(TempraDll, QuarterFramesReachTheSyncOutput) {
    HMIDIOUT sync = nullptr;
    ASSERT_EQ(midiOutOpen(&sync, 1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // make_unique value-initializes the record, so every field not set below is zero.
    auto record = std::make_unique<PlayerRecord>();
    record->syncOut = sync;
    record->mtcFps = 30;
    record->mtcRateCode = 3;
    record->mtcStartMs = 5000;
    record->mtcOffsetMs = 3600000 + 120000 + 3000; // 1:02:03.000
    record->mtcRestart = 1;
    record->mtcPiece = 6;

    // One call per millisecond for 70 ms: a full cycle of eight pieces at
    // 30 fps (one piece every 8.33 ms), then piece 0 of the next cycle with
    // the time read anew (frame 2 at 67 ms).
    auto mtcProc = get<decltype(&AccurateMtcProc)>("AccurateMtcProc");
    for (uint32_t ms = 5000; ms < 5070; ++ms) {
        standin.freezeTime(ms);
        mtcProc(1, 0, reinterpret_cast<DWORD_PTR>(record.get()), 0, 0);
    }
    const std::vector<StandinEntry> log = standin.log();
    std::vector<uint32_t> messages;
    for (const StandinEntry &entry : log) {
        EXPECT_EQ(entry.output, 1);
        messages.push_back(entry.message);
    }
    // Each message carries its piece number in the high nibble; with restart set the cycle begins
    // at piece 0 although mtcPiece is 6, and piece 7 holds rate code 3 shifted left once.
    const std::vector<uint32_t> expected = {0x00F1, 0x10F1, 0x23F1, 0x30F1, 0x42F1, 0x50F1, 0x61F1, 0x76F1, 0x02F1};
    EXPECT_EQ(messages, expected);
    // Asserting the count first keeps the loop below within the nine due times.
    ASSERT_EQ(log.size(), expected.size());
    // Piece n goes out in the millisecond its phase begins: n * 1000 / 120.
    const uint32_t dueMs[] = {5000, 5009, 5017, 5025, 5034, 5042, 5050, 5059, 5067};
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].timeMs, dueMs[i]) << "piece " << i;
    midiOutClose(sync);
}

// A record with no tracks, no outputs and no notifications gives the
// drivers nothing to do, and unknown timer events are refused.
TEST_F(TempraDll, AnEmptyRecordAndUnknownTimerEventsDoNothing) {
    auto record = std::make_unique<PlayerRecord>();
    const auto user = reinterpret_cast<DWORD_PTR>(record.get());
    // With no tracks, outputs or notifications, these calls must send nothing, which the empty log
    // at the end confirms.
    get<decltype(&AccuratePlayProc)>("AccuratePlayProc")(1, 0, user, 0, 0);
    get<decltype(&ExtPlayProc)>("ExtPlayProc")(record.get());
    get<decltype(&RecProc)>("RecProc")(nullptr, MIM_DATA, user, 0x403C90, 0);
    // 12345 is not an id from ztimerPrepareEvent, so each of these calls returns 0.
    EXPECT_EQ(get<decltype(&ztimerStartEvent)>("ztimerStartEvent")(12345), 0u);
    EXPECT_EQ(get<decltype(&ztimerKillEvent)>("ztimerKillEvent")(12345), 0u);
    EXPECT_EQ(get<decltype(&ztimerChangeEventDelay)>("ztimerChangeEventDelay")(12345, 1000.0), 0u);
    EXPECT_TRUE(standin.log().empty());
}

} // namespace
