// Buffers through lines on the fake graph: chain order, bypass, the copy
// rules, stream time, start and stop codes and failing plug-ins.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "fake_platform.h"

namespace lindra::test {
namespace {

// Adds the standard types plus "Short", which transforms with invert and has keepsBytes set to
// kShortBytes. The tests below check that only the first kShortBytes of each buffer come back
// processed.
class Processing : public HostTest {
protected:
    void SetUp() override {
        addStandardTypes();
        fake.addType("Short", {.transform = invert, .keepsBytes = kShortBytes});
        initHost();
    }
    static constexpr int32_t kShort = 3; // sorts after the standard types
    static constexpr uint32_t kShortBytes = 100;
    // Adds the filter types to line (group, key) in the order given, then starts the line. An
    // ASSERT failure here returns from this helper only, so the calling test goes on.
    void buildRunning(int32_t group, int32_t key, std::initializer_list<int32_t> filters) {
        for (int32_t filter : filters)
            ASSERT_EQ(host.addFilterToLine(static_cast<uint32_t>(filter), group, key), 0);
        ASSERT_EQ(host.processStart(group, key, 0), 0);
    }
};

TEST_F(Processing, ChainsRunInLineOrder) {
    struct Case {
        std::vector<int32_t> filters;
        std::initializer_list<Transform> transforms;
    };
    // Single, pair and three-filter chains in different orders. Each case expects the transforms
    // applied in the order the filters were added: {kDouble, kOffset} means twice first, then
    // offset.
    const Case cases[] = {
        {{kOffset}, {offset}},
        {{kDouble, kOffset}, {twice, offset}},
        {{kOffset, kDouble}, {offset, twice}},
        {{kOffset, kDouble, kInvert}, {offset, twice, invert}},
        {{kInvert, kOffset, kDouble}, {invert, offset, twice}},
        {{kDouble, kInvert, kOffset}, {twice, invert, offset}},
    };
    int32_t key = 0;
    for (const Case &c : cases) {
        ++key;
        for (int32_t filter : c.filters)
            ASSERT_EQ(host.addFilterToLine(static_cast<uint32_t>(filter), 0, key), 0);
        ASSERT_EQ(host.processStart(0, key, 0), 0);
        std::vector<int16_t> buffer = ramp(4096);
        EXPECT_EQ(process(0, key, buffer), 0);
        EXPECT_EQ(buffer, through(ramp(4096), c.transforms)) << "line " << key;
    }
}

// instBypass's third argument picks the instance by position, so 1 is kDouble. With the line
// stopped, the graph count stays the same and the output loses only the doubling.
TEST_F(Processing, BypassOnAStoppedGraphRewiresInPlace) {
    buildRunning(0, 1, {kOffset, kDouble, kInvert});
    ASSERT_EQ(host.processStop(0, 1), 0);
    const int graphs = fake.graphsCreated;
    EXPECT_EQ(host.instBypass(0, 1, 1, 1), 0);
    EXPECT_EQ(fake.graphsCreated, graphs) << "no rebuild";
    ASSERT_EQ(host.processStart(0, 1, 0), 0);
    std::vector<int16_t> buffer = ramp(64);
    EXPECT_EQ(process(0, 1, buffer), 0);
    EXPECT_EQ(buffer, through(ramp(64), {offset, invert}));

    // Back in, still in place.
    ASSERT_EQ(host.processStop(0, 1), 0);
    EXPECT_EQ(host.instBypass(0, 1, 1, 0), 0);
    EXPECT_EQ(fake.graphsCreated, graphs);
    ASSERT_EQ(host.processStart(0, 1, 0), 0);
    buffer = ramp(64);
    EXPECT_EQ(process(0, 1, buffer), 0);
    EXPECT_EQ(buffer, through(ramp(64), {offset, twice, invert}));
}

// Bypassing instance 0 (kOffset) on a running line builds a new graph and leaves the line running.
// A second start therefore answers LINDRA_ERR_RUNNING, and the buffer is only doubled.
TEST_F(Processing, BypassWhileRunningRebuildsAndRestarts) {
    buildRunning(1, 9, {kOffset, kDouble});
    const int graphs = fake.graphsCreated;
    EXPECT_EQ(host.instBypass(1, 9, 0, 1), 0);
    EXPECT_EQ(fake.graphsCreated, graphs + 1);
    EXPECT_EQ(host.processStart(1, 9, 0), LINDRA_ERR_RUNNING);
    std::vector<int16_t> buffer = ramp(64);
    EXPECT_EQ(process(1, 9, buffer), 0);
    EXPECT_EQ(buffer, through(ramp(64), {twice}));

    // The instance was left out of the new graph: putting it back rebuilds
    // even on a stopped line.
    ASSERT_EQ(host.processStop(1, 9), 0);
    EXPECT_EQ(host.instBypass(1, 9, 0, 0), 0);
    EXPECT_EQ(fake.graphsCreated, graphs + 2);
}

TEST_F(Processing, WithEveryInstanceBypassedTheOutputEqualsTheInput) {
    buildRunning(0, 1, {kOffset, kDouble});
    EXPECT_EQ(host.instBypass(0, 1, 0, 1), 0);
    EXPECT_EQ(host.instBypass(0, 1, 1, 1), 0);
    std::vector<int16_t> buffer = ramp(64);
    EXPECT_EQ(process(0, 1, buffer), 0);
    EXPECT_EQ(buffer, ramp(64));
    EXPECT_GE(fake.lastStart, 0) << "the buffer went through the graph";
}

// Builds one line for each case: 1 running, 2 with a filter but never started, 3 started then
// stopped, and 4 running but line-bypassed; key 99 was never made. Each case must answer 0 and
// leave the 64-frame ramp as it was.
TEST_F(Processing, BuffersThatAreNotProcessedStayUntouched) {
    buildRunning(0, 1, {kOffset});
    ASSERT_EQ(host.addFilterToLine(kOffset, 0, 2), 0); // never started
    buildRunning(0, 3, {kOffset});
    ASSERT_EQ(host.processStop(0, 3), 0);
    buildRunning(0, 4, {kOffset});
    ASSERT_EQ(host.lineBypass(0, 4, 1), 0);
    struct Case {
        const char *what;
        int32_t key;
        uint32_t bytes;
    };
    for (const Case &c : {Case{"no such line", 99, 256}, Case{"a line never started", 2, 256},
                          Case{"a stopped line", 3, 256}, Case{"a bypassed line", 4, 256},
                          Case{"zero bytes", 1, 0}}) {
        std::vector<int16_t> buffer = ramp(64);
        EXPECT_EQ(process(0, c.key, buffer, c.bytes), 0) << c.what;
        EXPECT_EQ(buffer, ramp(64)) << c.what;
    }
    // A null buffer with a nonzero count on a running line also answers 0.
    EXPECT_EQ(host.processBuffer(0, 1, nullptr, 256), 0) << "a null buffer";
}

TEST_F(Processing, OnlyTheFirstSampleSizeBytesOfALargerBufferAreProcessed) {
    buildRunning(0, 1, {kInvert});
    const size_t frames = 5000; // 20000 bytes, the sample holds 16384
    std::vector<int16_t> buffer = ramp(frames);
    EXPECT_EQ(process(0, 1, buffer), 0);
    const std::vector<int16_t> input = ramp(frames), processed = through(input, {invert});
    // split counts int16_t samples: 16384 bytes / 2 = 8192. Those 8192 samples come back inverted,
    // and the remaining 1808 of the 10000 keep their input values.
    const size_t split = 16384 / 2;
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + split, processed.begin()));
    EXPECT_TRUE(std::equal(buffer.begin() + split, buffer.end(), input.begin() + split));
}

TEST_F(Processing, APlugInThatDeliversLessLeavesTheTailUnprocessed) {
    buildRunning(0, 1, {kShort});
    std::vector<int16_t> buffer = ramp(64);
    EXPECT_EQ(process(0, 1, buffer), 0);
    const std::vector<int16_t> input = ramp(64), processed = through(input, {invert});
    // kept counts samples: 100 bytes / 2 = 50. So 50 of the 128 samples in a 64-frame ramp come
    // back inverted, and the other 78 are the input.
    const size_t kept = kShortBytes / 2;
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + kept, processed.begin()));
    EXPECT_TRUE(std::equal(buffer.begin() + kept, buffer.end(), input.begin() + kept));
}

TEST_F(Processing, StreamTimeAdvancesByTruncatedMillisecondsAndIsNeverReset) {
    buildRunning(0, 1, {kOffset});
    std::vector<int16_t> buffer = ramp(4096);
    ASSERT_EQ(process(0, 1, buffer), 0);
    EXPECT_EQ(fake.lastStart, 0);
    EXPECT_EQ(fake.lastEnd, 92 * kUnitsPerMillisecond) << "4096 frames at 44100 Hz: 92 ms, not 92.88";
    // Stop, rebuild and restart: time continues.
    ASSERT_EQ(host.processStop(0, 1), 0);
    ASSERT_EQ(host.addFilterToLine(kDouble, 0, 1), 0);
    ASSERT_EQ(host.processStart(0, 1, 0), 0);
    ASSERT_EQ(process(0, 1, buffer), 0);
    // The second buffer starts where the first ended, at 92 ms, although the line was stopped,
    // given a filter and started again. Another 4096 frames add 92 ms, reaching 184.
    EXPECT_EQ(fake.lastStart, 92 * kUnitsPerMillisecond);
    EXPECT_EQ(fake.lastEnd, 184 * kUnitsPerMillisecond);
}

// Stopping before any start answers LINDRA_ERR_NOT_RUNNING, and a second start answers
// LINDRA_ERR_RUNNING. After that the fake's answers drive the codes: failed maps to
// LINDRA_ERR_STOP or LINDRA_ERR_RUN, refused maps to LINDRA_ERR_MEMORY, and a failed call leaves
// the running mark as it was.
TEST_F(Processing, StartAndStopCodes) {
    ASSERT_EQ(host.addFilterToLine(kOffset, 0, 1), 0);
    EXPECT_EQ(host.processStop(0, 1), LINDRA_ERR_NOT_RUNNING);
    EXPECT_EQ(host.processStart(0, 1, 0), 0);
    EXPECT_EQ(host.processStart(0, 1, 0), LINDRA_ERR_RUNNING);

    fake.stopAnswer = ControlAnswer::failed;
    EXPECT_EQ(host.processStop(0, 1), LINDRA_ERR_STOP);
    EXPECT_EQ(host.processStart(0, 1, 0), LINDRA_ERR_RUNNING) << "still marked running";
    fake.stopAnswer = ControlAnswer::refused;
    EXPECT_EQ(host.processStop(0, 1), LINDRA_ERR_MEMORY);
    fake.stopAnswer = ControlAnswer::done;
    EXPECT_EQ(host.processStop(0, 1), 0);

    fake.runAnswer = ControlAnswer::failed;
    EXPECT_EQ(host.processStart(0, 1, 0), LINDRA_ERR_RUN);
    EXPECT_EQ(host.processStop(0, 1), LINDRA_ERR_NOT_RUNNING) << "still marked stopped";
    fake.runAnswer = ControlAnswer::refused;
    EXPECT_EQ(host.processStart(0, 1, 0), LINDRA_ERR_MEMORY);
}

// Only two types are added, so kFailing and kRaising are indices 0 and 1, and both are marked in
// the fake profile's "VALID" section. The pointers to their entries in fake.types, looked up by
// the data1 of the id addType returns, let a test switch failsDelivery or raises mid-test.
class FailingDelivery : public HostTest {
protected:
    void SetUp() override {
        fake.profile["VALID"]["Failing"] = "1";
        fake.profile["VALID"]["Raising"] = "1";
        failing = &fake.types[fake.addType("Failing", {.failsDelivery = true}).data1];
        raising = &fake.types[fake.addType("Raising", {.transform = invert, .raises = true}).data1];
        initHost();
    }
    static constexpr int32_t kFailing = 0, kRaising = 1;
    PluginType *failing = nullptr, *raising = nullptr;
};

TEST_F(FailingDelivery, AFailedDeliveryReportsTheLineAndKeepsItRunning) {
    ASSERT_EQ(host.addFilterToLine(kFailing, 1, 0x12345), 0);
    ASSERT_EQ(host.processStart(1, 0x12345, 0), 0);
    std::vector<int16_t> buffer = ramp(64);
    // The expected code puts group 1 in bits 24 and up, the key's low 16 bits (0x2345) in bits 8
    // to 23 and 2 in the low byte, giving 0x01234502.
    EXPECT_EQ(process(1, 0x12345, buffer), 1 << 24 | 0x2345 << 8 | 2) << "the key's low 16 bits";
    EXPECT_EQ(host.processStart(1, 0x12345, 0), LINDRA_ERR_RUNNING);
    failing->failsDelivery = false;
    EXPECT_EQ(process(1, 0x12345, buffer), 0) << "the next buffer passes";
}

TEST_F(FailingDelivery, ARaisingPlugInFailsTheLineUntilItIsRebuilt) {
    ASSERT_EQ(host.addFilterToLine(kRaising, 0, 3), 0);
    ASSERT_EQ(host.processStart(0, 3, 0), 0);
    std::vector<int16_t> buffer = ramp(64);
    // LINDRA_PROCESS_ERROR(0, 3) is the code for group 0, key 3. The same code comes back on the
    // next call after raises is cleared.
    EXPECT_EQ(process(0, 3, buffer), LINDRA_PROCESS_ERROR(0, 3));
    raising->raises = false;
    const int64_t stamp = fake.lastStart;
    EXPECT_EQ(process(0, 3, buffer), LINDRA_PROCESS_ERROR(0, 3)) << "its state is unknown: not called again";
    EXPECT_EQ(fake.lastStart, stamp) << "nothing was pushed";

    // Any rebuild lifts it: here the bypass flag, rewired on the running line.
    EXPECT_EQ(host.instBypass(0, 3, 0, 0), 0);
    buffer = ramp(64);
    EXPECT_EQ(process(0, 3, buffer), 0);
    EXPECT_EQ(buffer, through(ramp(64), {invert}));
}

TEST_F(Processing, OutputAfterTheCallNeverReachesTheHostsBuffer) {
    // The short plug-in delivers 100 of 256 bytes: the call ends with the
    // sink still expecting 156 bytes.
    buildRunning(0, 1, {kShort});
    std::vector<int16_t> buffer = ramp(64);
    ASSERT_EQ(process(0, 1, buffer), 0);
    // lastSink is the sink the fake saw for that call. Pushing 256 more bytes into it after the
    // call returns is taken as 0 bytes, and the host's buffer still equals what the call left.
    ASSERT_NE(fake.lastSink, nullptr);
    const std::vector<int16_t> answer = buffer;
    const std::vector<uint8_t> late(256, 0xEE);
    EXPECT_EQ(fake.lastSink->receive(late.data(), 256), 0u) << "the sink was disarmed when the call ended";
    EXPECT_EQ(buffer, answer);
}

} // namespace
} // namespace lindra::test
