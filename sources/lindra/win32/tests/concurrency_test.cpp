// lindra_ProcessBuffer on an audio thread while the interface thread
// bypasses, moves, stops, renames, rebuilds and destroys the same line:
// no crash, no deadlock, and every buffer comes back either untouched or
// wholly processed by one chain of the line's plug-ins.
#include <gtest/gtest.h>
#include <atomic>
#include <random>
#include <vector>
#include "private_lindra.h"
#include "test_plugins.h"

namespace {

using namespace test_plugins;
using Transform = int16_t (*)(int16_t);

constexpr LONG kGroup = LINDRA_GROUP_PRE, kKey = 3;
constexpr size_t kFrames = 1024;
constexpr int kInterfaceSteps = 400;

// The plug-ins of the line and what they do.
const TestPlugin *const kPlugins[] = {&kOffset, &kDouble, &kInvert};
const Transform kTransforms[] = {offset, twice, invert};

// Every chain the line can form: each ordered choice of distinct plug-ins,
// the empty one (all bypassed) included.
std::vector<std::vector<Transform>> possibleChains() {
    std::vector<std::vector<Transform>> chains = {{}};
    for (size_t done = 0; done < chains.size(); ++done)
        for (Transform t : kTransforms) {
            std::vector<Transform> longer = chains[done];
            bool used = false;
            for (Transform u : longer)
                used = used || u == t;
            if (!used) {
                longer.push_back(t);
                chains.push_back(longer);
            }
        }
    return chains;
}

int16_t apply(const std::vector<Transform> &chain, int16_t value) {
    for (Transform t : chain)
        value = t(value);
    return value;
}

// Whether `output` is `input` through one of the chains, every sample alike.
bool wholeBuffer(const std::vector<int16_t> &input, const std::vector<int16_t> &output,
                 const std::vector<std::vector<Transform>> &chains) {
    for (const auto &chain : chains) {
        bool all = true;
        for (size_t i = 0; i < input.size() && all; ++i)
            all = apply(chain, input[i]) == output[i];
        if (all)
            return true;
    }
    return false;
}

struct AudioThread {
    PrivateLindra *lindra;
    std::atomic<bool> stop{false};
    int buffers = 0, processed = 0, failed = 0, torn = 0;
};

DWORD WINAPI processBuffers(void *context) {
    AudioThread &audio = *static_cast<AudioThread *>(context);
    const auto chains = possibleChains();
    int16_t first = -30000;
    while (!audio.stop) {
        const std::vector<int16_t> input = ramp(kFrames, first += 13);
        std::vector<int16_t> output = input;
        const LONG result = audio.lindra->ProcessBuffer(kGroup, kKey, output.data(), kFrames * 4);
        ++audio.buffers;
        audio.failed += result != 0;
        audio.processed += output != input;
        audio.torn += !wholeBuffer(input, output, chains);
    }
    return 0;
}

TEST(Concurrency, BuffersKeepFlowingWhileTheInterfaceThreadChangesTheLine) {
    PrivateLindra lindra("concurrency");
    ASSERT_EQ(lindra.initialise(LINDRA_LANGUAGE_ENGLISH), 1);
    auto build = [&] {
        for (const TestPlugin *plugin : kPlugins)
            ASSERT_EQ(lindra.AddFilterToLine(lindra.filterIndex(plugin->name), kGroup, kKey), 0);
        ASSERT_EQ(lindra.ProcessStart(kGroup, kKey, 0), 0);
    };
    build();

    AudioThread audio{&lindra};
    HANDLE thread = CreateThread(nullptr, 0, processBuffers, &audio, 0, nullptr);

    std::mt19937 choose(20240611); // the same sequence of changes every run
    for (int step = 0; step < kInterfaceSteps; ++step) {
        const LONG count = lindra.GetFilterNumberInLine(kGroup, kKey);
        const LONG position = count ? static_cast<LONG>(choose() % count) : 0;
        switch (choose() % 8) {
        case 0:
        case 1:
            lindra.InstBypass(kGroup, kKey, position, !lindra.IsInstBypass(kGroup, kKey, position));
            break;
        case 2:
            lindra.MoveFilterInLine(kGroup, kKey, position, choose() % 2 ? 1 : -1);
            break;
        case 3:
            lindra.ProcessStop(kGroup, kKey);
            lindra.ProcessStart(kGroup, kKey, 0);
            break;
        case 4:
            lindra.LineBypass(kGroup, kKey, 1);
            lindra.LineBypass(kGroup, kKey, 0);
            break;
        case 5:
            lindra.SetMaxBufferSize(choose() % 2 ? 16384 : 32768);
            break;
        case 6:
            lindra.SetLineName(kGroup, kKey, step % 2 ? "Drums" : "Bass");
            break;
        case 7:
            // Removing the last instance destroys the line under the audio thread.
            while (lindra.IsLine(kGroup, kKey))
                lindra.RemoveFilterFromLine(kGroup, kKey, 0);
            build();
            break;
        }
    }
    audio.stop = true;
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);

    EXPECT_EQ(audio.torn, 0) << "of " << audio.buffers << " buffers";
    EXPECT_EQ(audio.failed, 0);
    EXPECT_GT(audio.processed, 0) << "the audio thread ran while the line existed";

    // Afterwards the line still works as built.
    while (lindra.IsLine(kGroup, kKey))
        lindra.RemoveFilterFromLine(kGroup, kKey, 0);
    build();
    std::vector<int16_t> samples = ramp(kFrames);
    EXPECT_EQ(lindra.ProcessBuffer(kGroup, kKey, samples.data(), kFrames * 4), 0);
    EXPECT_EQ(samples, through(ramp(kFrames), {offset, twice, invert}));
}

} // namespace
