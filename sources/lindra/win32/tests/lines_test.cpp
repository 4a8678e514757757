// Process lines of the registered test plug-ins in Wine's DirectShow: chain
// order, bypass, the copy rules, stream time, rate changes and a plug-in
// that crashes. lindra.dll is loaded as a host loads it.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <vector>
#include "private_lindra.h"
#include "test_plugins.h"

namespace {

using namespace test_plugins;
using Chain = std::initializer_list<const TestPlugin *>;

// Every test in the suite shares one PrivateLindra, loaded and initialised once. Each test starts
// with the rate at 44100 Hz and the maximum buffer size at 16384 bytes.
class Lines : public ::testing::Test {
protected:
    // The result of initialise is not asserted here. SetUp checks the module and the filter count
    // instead, so each test fails on its own if loading went wrong.
    static void SetUpTestSuite() {
        lindra = std::make_unique<PrivateLindra>("lines");
        lindra->initialise(LINDRA_LANGUAGE_ENGLISH);
    }
    static void TearDownTestSuite() { lindra.reset(); }
    void SetUp() override {
        ASSERT_NE(lindra->module(), nullptr);
        ASSERT_GT(lindra->GetFilterNumber(), 0) << "the test plug-ins are not registered";
        // Reset runs before every test, and the tests reuse the same group and key numbers.
        lindra->Reset();
        // These two calls answer 1 on success, where the line calls answer 0.
        ASSERT_EQ(lindra->SetSampleRate(44100), 1);
        ASSERT_EQ(lindra->SetMaxBufferSize(16384), 1);
    }
    // The plug-in's position in the library's list, looked up by name; AddFilterToLine takes this
    // index.
    static LONG index(const TestPlugin &plugin) { return lindra->filterIndex(plugin.name); }
    // A running line of the plug-ins, in order.
    static void build(LONG group, LONG key, Chain chain) {
        // An ASSERT inside a helper returns only from the helper. A failed add therefore skips
        // ProcessStart, and the calling test goes on.
        for (const TestPlugin *plugin : chain)
            ASSERT_EQ(lindra->AddFilterToLine(index(*plugin), group, key), 0) << plugin->name;
        ASSERT_EQ(lindra->ProcessStart(group, key, 0), 0);
    }
    static LONG process(LONG group, LONG key, std::vector<int16_t> &samples, DWORD bytes) {
        return lindra->ProcessBuffer(group, key, samples.data(), bytes);
    }
    static LONG process(LONG group, LONG key, std::vector<int16_t> &samples) {
        // Processes the whole vector, two bytes per sample.
        return process(group, key, samples, static_cast<DWORD>(samples.size() * 2));
    }

    static std::unique_ptr<PrivateLindra> lindra;
};
std::unique_ptr<PrivateLindra> Lines::lindra;

TEST_F(Lines, ChainsOfOneTwoAndThreePlugInsRunInLineOrder) {
    struct Case {
        Chain plugins;
        std::initializer_list<int16_t (*)(int16_t)> transforms;
    };
    const Case cases[] = {
        {{&kInvert}, {invert}},
        {{&kOffset, &kDouble}, {offset, twice}},
        {{&kDouble, &kOffset}, {twice, offset}},
        {{&kOffset, &kDouble, &kInvert}, {offset, twice, invert}},
        {{&kInvert, &kDouble, &kOffset}, {invert, twice, offset}},
    };
    // Each case gets a new key in the post group, so no earlier line is reused.
    LONG key = 0;
    for (const Case &c : cases) {
        build(LINDRA_GROUP_POST, ++key, c.plugins);
        std::vector<int16_t> samples = ramp(4096);
        EXPECT_EQ(process(LINDRA_GROUP_POST, key, samples), 0) << "line " << key;
        // through applies the transforms in list order, so each expectation is the line's own
        // order. offset then twice differs from twice then offset.
        EXPECT_EQ(samples, through(ramp(4096), c.transforms)) << "line " << key;
    }
}

TEST_F(Lines, BypassOfOneAndOfAllInPlaceAndWhileRunning) {
    build(0, 1, {&kOffset, &kDouble, &kInvert});
    ASSERT_EQ(lindra->ProcessStop(0, 1), 0);
    // Bypasses instance 1 of the line, counted from zero, which is kDouble. That is why only
    // offset and invert show.
    EXPECT_EQ(lindra->InstBypass(0, 1, 1, 1), 0) << "on the stopped graph";
    EXPECT_EQ(lindra->IsInstBypass(0, 1, 1), 1);
    ASSERT_EQ(lindra->ProcessStart(0, 1, 0), 0);
    std::vector<int16_t> samples = ramp(1000);
    EXPECT_EQ(process(0, 1, samples), 0);
    EXPECT_EQ(samples, through(ramp(1000), {offset, invert}));

    // While running: the line is stopped, rebuilt and started again.
    EXPECT_EQ(lindra->InstBypass(0, 1, 0, 1), 0);
    EXPECT_EQ(lindra->InstBypass(0, 1, 2, 1), 0);
    // ProcessStart answers LINDRA_ERR_RUNNING, showing that the rebuilds left the line running.
    EXPECT_EQ(lindra->ProcessStart(0, 1, 0), LINDRA_ERR_RUNNING);
    samples = ramp(1000);
    EXPECT_EQ(process(0, 1, samples), 0);
    EXPECT_EQ(samples, ramp(1000)) << "every instance bypassed: source straight to sink";

    // Clearing instance 1's bypass leaves kDouble as the only active plug-in.
    EXPECT_EQ(lindra->InstBypass(0, 1, 1, 0), 0);
    samples = ramp(1000);
    EXPECT_EQ(process(0, 1, samples), 0);
    EXPECT_EQ(samples, through(ramp(1000), {twice}));
}

TEST_F(Lines, BuffersThatAreNotProcessedStayUntouched) {
    build(0, 1, {&kInvert});
    build(0, 2, {&kInvert});
    ASSERT_EQ(lindra->ProcessStop(0, 2), 0);
    build(0, 3, {&kInvert});
    ASSERT_EQ(lindra->LineBypass(0, 3, 1), 0);
    struct Case {
        const char *what;
        LONG group, key;
        DWORD bytes;
    };
    // Every case answers 0 and leaves the buffer as it was, so none of these is reported as an
    // error.
    for (const Case &c : {Case{"zero bytes", 0, 1, 0}, Case{"a stopped line", 0, 2, 400},
                          Case{"a bypassed line", 0, 3, 400}, Case{"no such line", 1, 1, 400},
                          Case{"no such group", 2, 1, 400}}) {
        std::vector<int16_t> samples = ramp(100);
        EXPECT_EQ(process(c.group, c.key, samples, c.bytes), 0) << c.what;
        EXPECT_EQ(samples, ramp(100)) << c.what;
    }
    EXPECT_EQ(lindra->ProcessBuffer(0, 1, nullptr, 400), 0) << "a null buffer";
    EXPECT_EQ(lindra->ProcessStart(0, 1, 0), LINDRA_ERR_RUNNING);
    EXPECT_EQ(lindra->ProcessStop(0, 2), LINDRA_ERR_NOT_RUNNING);
}

TEST_F(Lines, OnlyWhatReachesTheSinkReplacesTheBuffer) {
    build(0, 1, {&kInvert});
    std::vector<int16_t> samples = ramp(5000); // 20000 bytes; the sample holds 16384
    EXPECT_EQ(process(0, 1, samples), 0);
    const std::vector<int16_t> input = ramp(5000), inverted = through(input, {invert});
    // 16384 bytes is 8192 samples. Those come back inverted, and the remaining 1808 of the 10000
    // keep their input values.
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 8192, inverted.begin()));
    EXPECT_TRUE(std::equal(samples.begin() + 8192, samples.end(), input.begin() + 8192));

    build(0, 2, {&kShort});
    samples = ramp(1000);
    EXPECT_EQ(process(0, 2, samples), 0);
    // shortLength gives the byte count kShort passes on for a 4000-byte buffer; halving it gives
    // samples. Only that many samples at the front are replaced.
    const size_t kept = shortLength(4000) / 2;
    const std::vector<int16_t> shortInput = ramp(1000), shortInverted = through(shortInput, {invert});
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + kept, shortInverted.begin()));
    EXPECT_TRUE(std::equal(samples.begin() + kept, samples.end(), shortInput.begin() + kept));

    // A larger maximum buffer size gives a larger sample.
    ASSERT_EQ(lindra->SetMaxBufferSize(32768), 1);
    samples = ramp(5000);
    EXPECT_EQ(process(0, 1, samples), 0);
    // At 32768 bytes the whole 20000-byte buffer fits in one sample, so every sample comes back
    // inverted.
    EXPECT_EQ(samples, inverted);
}

TEST_F(Lines, StreamTimeAdvancesByTruncatedMillisecondsAcrossStopsAndRebuilds) {
    build(0, 1, {&kClock});
    auto stamps = [](LONG key) {
        std::vector<int16_t> samples = ramp(4096); // 16384 bytes: 92.88 ms at 44100 Hz
        EXPECT_EQ(process(0, key, samples), 0);
        uint32_t times[2];
        std::memcpy(times, samples.data(), sizeof times);
        return std::vector<uint32_t>{times[0], times[1]};
    };
    // Each buffer adds its truncated length of 92 ms, so the stamps run 92, 184, 276, 368.
    // Truncating the running total would give 185 after two buffers.
    EXPECT_EQ(stamps(1), (std::vector<uint32_t>{0, 92}));
    EXPECT_EQ(stamps(1), (std::vector<uint32_t>{92, 184}));
    // Stopping and starting again keeps the stream time, which goes on from 184.
    ASSERT_EQ(lindra->ProcessStop(0, 1), 0);
    ASSERT_EQ(lindra->ProcessStart(0, 1, 0), 0);
    EXPECT_EQ(stamps(1), (std::vector<uint32_t>{184, 276}));
    ASSERT_EQ(lindra->SetMaxBufferSize(32768), 1); // rebuilt and restarted
    EXPECT_EQ(stamps(1), (std::vector<uint32_t>{276, 368}));
}

TEST_F(Lines, ARateThatOnePlugInRejectsDestroysOnlyItsLine) {
    build(0, 1, {&kRate});
    build(1, 1, {&kOffset});
    // SetSampleRate answers 0 because kRate refuses 48000. Only the line holding kRate is
    // destroyed; group 1's line is rebuilt and restarted.
    EXPECT_EQ(lindra->SetSampleRate(48000), 0);
    EXPECT_EQ(lindra->IsLine(0, 1), 0);
    EXPECT_EQ(lindra->IsLine(1, 1), 1);
    EXPECT_EQ(lindra->ProcessStart(1, 1, 0), LINDRA_ERR_RUNNING) << "restarted after its rebuild";
    std::vector<int16_t> samples = ramp(500);
    EXPECT_EQ(process(1, 1, samples), 0);
    EXPECT_EQ(samples, through(ramp(500), {offset}));
    // The failure code carries the plug-in's index shifted left by 8 bits, combined with
    // LINDRA_ERR_CONNECT_FILTER; for example index 3 gives 0x300 | the code.
    EXPECT_EQ(lindra->AddFilterToLine(index(kRate), 0, 1), index(kRate) << 8 | LINDRA_ERR_CONNECT_FILTER);
}

TEST_F(Lines, APlugInThatCrashesFailsItsLineAndTheHostSurvives) {
    build(1, 7, {&kFault, &kInvert});
    std::vector<int16_t> samples = ramp(500);
    // The trigger value in the first sample makes kFault crash. The call answers
    // LINDRA_PROCESS_ERROR for group 1, key 7.
    samples[0] = kFaultTrigger;
    const std::vector<int16_t> input = samples;
    EXPECT_EQ(process(1, 7, samples), LINDRA_PROCESS_ERROR(1, 7));
    EXPECT_EQ(samples, input) << "nothing reached the sink";

    samples = ramp(500);
    EXPECT_EQ(process(1, 7, samples), LINDRA_PROCESS_ERROR(1, 7)) << "not called again until rebuilt";
    EXPECT_EQ(samples, ramp(500));

    // Bypass rewiring on the running line rebuilds it.
    EXPECT_EQ(lindra->InstBypass(1, 7, 1, 0), 0);
    EXPECT_EQ(process(1, 7, samples), 0);
    EXPECT_EQ(samples, through(ramp(500), {invert}));
}

TEST_F(Lines, AddRemoveAndMoveOnRealPlugIns) {
    build(0, 4, {&kOffset, &kDouble});
    // GetFilterNumber is one past the last valid index.
    EXPECT_EQ(lindra->AddFilterToLine(lindra->GetFilterNumber(), 0, 4), LINDRA_ERR_FILTER_INDEX);
    // Moves instance 1 one place toward the front, so kDouble becomes instance 0.
    EXPECT_EQ(lindra->MoveFilterInLine(0, 4, 1, -1), 0);
    EXPECT_EQ(lindra->GetFilterIndexOfLineFilter(0, 4, 0), index(kDouble));
    std::vector<int16_t> samples = ramp(300);
    EXPECT_EQ(process(0, 4, samples), 0) << "restarted after the move";
    EXPECT_EQ(samples, through(ramp(300), {twice, offset}));
    // Removing instance 0 twice empties the line, which then no longer exists. A third removal
    // answers LINDRA_ERR_NO_INSTANCE.
    EXPECT_EQ(lindra->RemoveFilterFromLine(0, 4, 0), 0);
    EXPECT_EQ(lindra->RemoveFilterFromLine(0, 4, 0), 0);
    EXPECT_EQ(lindra->IsLine(0, 4), 0);
    EXPECT_EQ(lindra->RemoveFilterFromLine(0, 4, 0), LINDRA_ERR_NO_INSTANCE);
}

TEST_F(Lines, EveryExportIsFoundByNameAndByOrdinal) {
    const char *const names[] = {
        "lindra_GetFilterNumber", "lindra_GetFilterName", "lindra_SetSampleRate", "lindra_ProcessStart",
        "lindra_ProcessStop", "lindra_ProcessBuffer", "lindra_LineBypass", "lindra_IsLineBypass", "lindra_IsLine",
        "lindra_InstBypass", "lindra_IsInstBypass", "lindra_GetFilterNumberInLine",
        "lindra_GetFilterIndexOfLineFilter", "lindra_AddFilterToLine", "lindra_RemoveFilterFromLine",
        "lindra_MoveFilterInLine", "lindra_FilterDialog", "lindra_GetDialog", "lindra_Init", "lindra_End",
        "lindra_SetCallbackWindow", "lindra_SaveInst", "lindra_LoadInst", "lindra_Reset", "lindra_ErrorMsg",
        "lindra_SetLineName", "lindra_Exclude", "lindra_SetMaxBufferSize", "lindra_GetFilterCat",
        "lindra_SetFilterCat", "lindra_GetCatName", "lindra_MoveCat", "lindra_AddCat", "lindra_ChangeCat",
        "lindra_DelCat", "lindra_GetCatNumber", "lindra_SetProcessSilence", "lindra_GetProcessSilence",
        "lindra_IsLineProcessSilence"};
    // Ordinal n must be the export names[n - 1], so the list is in ordinal order; the loop covers
    // all 39 names.
    for (WORD ordinal = 1; ordinal <= 39; ++ordinal) {
        const FARPROC byName = GetProcAddress(lindra->module(), names[ordinal - 1]);
        EXPECT_NE(byName, nullptr) << names[ordinal - 1];
        EXPECT_EQ(GetProcAddress(lindra->module(), MAKEINTRESOURCEA(ordinal)), byName) << names[ordinal - 1];
    }
}

TEST_F(Lines, ExportsOfLaterReleasesAnswerNothing) {
    build(0, 1, {&kOffset});
    // FilterDialog checks the line first, then the instance, and answers LINDRA_ERR_NO_PROPERTIES
    // for an instance that exists.
    EXPECT_EQ(lindra->FilterDialog(nullptr, 0, 2, 0), LINDRA_ERR_NO_LINE);
    EXPECT_EQ(lindra->FilterDialog(nullptr, 0, 1, 1), LINDRA_ERR_NO_INSTANCE);
    EXPECT_EQ(lindra->FilterDialog(nullptr, 0, 1, 0), LINDRA_ERR_NO_PROPERTIES);
    EXPECT_EQ(lindra->GetDialog(0, 1, 0), nullptr);
    // Saving and loading with a null argument answer 0 and do nothing.
    EXPECT_EQ(lindra->SaveInst(nullptr, 0, 1, 0), 0);
    EXPECT_EQ(lindra->LoadInst(nullptr, 0, 1), 0);
    EXPECT_EQ(lindra->Exclude(nullptr), IDCANCEL) << "not shown";
    // Every category call answers 0, and the category count stays 0.
    EXPECT_EQ(lindra->AddCat("Reverb"), 0);
    EXPECT_EQ(lindra->ChangeCat(0, "Delay"), 0);
    EXPECT_EQ(lindra->DelCat(0), 0);
    EXPECT_EQ(lindra->MoveCat(0, 1), 0);
    EXPECT_EQ(lindra->SetFilterCat(0, -1), 0);
    EXPECT_EQ(lindra->GetCatNumber(), 0);
    EXPECT_EQ(lindra->GetFilterNumberInLine(0, 1), 1) << "the line is unchanged";
}

} // namespace
