/*
 * Checks how the host runs a track's chain: begProcess starts each connected set once, processBuf
 * passes one buffer through the started modules in the order of their rgbTrackOrder positions, and
 * endProcess stops what was started. The fake modules write their labels into the buffer and log
 * each call. So the returned text and the event list show who ran, in which order, and with which
 * set and length.
 */
#include <gtest/gtest.h>
#include "fake_platform.h"
#include "processing.h"
#include "routing.h"

namespace kelvo::test {
namespace {

using Events = std::vector<std::string>;

constexpr uint32_t kTrack = 12;

class ProcessingTest : public KelvoTest {
protected:
    // These are slots 0, 1 and 2, logged as A, B and C, so a module index is also its params
    // index.
    ProcessingTest() { loadModules({"Alpha", "Beta", "Gamma"}); }

    // Connects the track to each listed module (set = module's first free
    // set), places it at the given position and starts the track.
    void chain(const std::vector<std::pair<uint32_t, uint8_t>> &modulePositions) {
        // connect takes the module's lowest free set. Events are cleared after begProcess so that
        // tests see only the processing calls.
        for (const auto &[module, position] : modulePositions) {
            connect(kTrack, module);
            params(static_cast<int>(module)).rgbTrackOrder[kTrack] = position;
        }
        begProcess(kTrack);
        events().clear();
    }
    // Runs one buffer and returns what the chain wrote into it.
    std::string run(uint32_t silence = 0, uint32_t status = 0, uint32_t *result = nullptr) {
        char buffer[64] = "";
        // The length 0x10010 shows that only its low 16 bits, 16, reach each module.
        const uint32_t ran = processBuf(kTrack, buffer, 0x10010, silence, status);
        if (result)
            *result = ran;
        return buffer;
    }
};

TEST_F(ProcessingTest, TheChainRunsInPositionOrderOnOneBuffer) {
    // Positions A=1, B=2, C=0 give the order C, A, B, and every module gets the same buffer.
    chain({{0, 1}, {1, 2}, {2, 0}});
    uint32_t result = 0;
    EXPECT_EQ(run(0, 0, &result), "CAB");
    EXPECT_EQ(result, 1u);
    // Each gets its set and the low 16 bits of the length.
    EXPECT_EQ(events(), (Events{"C.FX 0 16", "A.FX 0 16", "B.FX 0 16"}));
    EXPECT_EQ(fakeModule(0).buffers, fakeModule(2).buffers);
}

TEST_F(ProcessingTest, WhoRunsForEachPlacement) {
    struct Case {
        const char *what;
        std::vector<std::pair<uint32_t, uint8_t>> chain;
        std::string ran;
    };
    const Case cases[] = {
        {"two modules at one position: the later in the table", {{0, 0}, {1, 0}}, "B"},
        {"positions 1 and 0", {{0, 1}, {1, 0}}, "BA"},
        {"a position at or beyond the module count never runs", {{0, 5}, {1, 3}, {2, 2}}, "C"},
        {"positions of 64 and more never run", {{0, 64}, {1, 200}}, ""},
        {"connected but never placed", {{0, 0xFF}}, ""},
        {"gaps in the positions", {{0, 2}, {2, 0}}, "CA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A zero count releases every set and endProcess clears the flag, so each case starts from
        // an empty routing.
        setConnect(0, nullptr, 0);
        setConnect(1, nullptr, 0);
        setConnect(2, nullptr, 0);
        endProcess(kTrack);
        chain(c.chain);
        // Starting at 7 shows that processBuf writes 0 when nothing runs.
        uint32_t result = 7;
        EXPECT_EQ(run(0, 0, &result), c.ran);
        EXPECT_EQ(result, c.ran.empty() ? 0u : 1u);
    }
}

TEST_F(ProcessingTest, NothingStartedRunsNothing) {
    // The module is connected and placed but never started, so nothing runs.
    connect(kTrack, 0);
    params(0).rgbTrackOrder[kTrack] = 0;
    events().clear();
    uint32_t result = 7;
    EXPECT_EQ(run(0, 0, &result), "");
    EXPECT_EQ(result, 0u);
    // Unconnected and out-of-table tracks return 0 without touching the buffer, so a null buffer
    // is accepted.
    EXPECT_EQ(processBuf(kTrack + 1, nullptr, 4, 0, 0), 0u);
    EXPECT_EQ(processBuf(256, nullptr, 4, 0, 0), 0u);
    EXPECT_TRUE(events().empty());
}

TEST_F(ProcessingTest, SilentBuffersRunOnlyModulesThatProcessSilence) {
    chain({{0, 0}, {1, 1}});
    // Only modules whose fProcessSilence is set run on a silent buffer, and isTrackProcessSilence
    // follows that flag.
    params(1).fProcessSilence = 1;
    EXPECT_EQ(run(1), "B");
    EXPECT_EQ(run(0), "AB");
    EXPECT_EQ(isTrackProcessSilence(kTrack), 1u);
    params(1).fProcessSilence = 0;
    uint32_t result = 7;
    EXPECT_EQ(run(1, 0, &result), "");
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(isTrackProcessSilence(kTrack), 0u);
}

TEST_F(ProcessingTest, AModuleRunsOnlyInCallsWithItsStatus) {
    chain({{0, 0}, {1, 1}});
    // The status argument must equal the module's rgbTrackStatus byte for the track: A now holds 1
    // and B holds 0.
    setTrackStatus(0, kTrack, 1);
    EXPECT_EQ(run(0, 0), "B");
    EXPECT_EQ(run(0, 1), "A");
    EXPECT_EQ(run(0, 0x101), ""); // compared whole: no byte equals 0x101
}

TEST_F(ProcessingTest, BegProcessStartsConnectedSetsOnce) {
    connect(kTrack, 0);
    connect(kTrack, 2);
    // The repeat keeps set 0. The other track takes C's set 1, which kTrack's begProcess leaves
    // unstarted.
    connect(kTrack, 2);
    connect(kTrack + 1, 2); // set 1, another track
    events().clear();
    EXPECT_EQ(begProcess(kTrack), 1u);
    EXPECT_EQ(events(), (Events{"A.START 0", "C.START 0"}));
    EXPECT_EQ(isTrackProcessed(kTrack), 1u);
    EXPECT_EQ(isTrackProcessed(kTrack + 1), 0u);
    EXPECT_EQ(params(0).rgbTrackStarted[kTrack], 1);

    // Again: only a module connected since is started.
    connect(kTrack, 1);
    events().clear();
    begProcess(kTrack);
    EXPECT_EQ(events(), (Events{"B.START 0"}));
}

TEST_F(ProcessingTest, AModuleThatRefusesToStartStaysOut) {
    // A start answer of 0 leaves rgbTrackStarted at 0 and the track unprocessed.
    fakeModule(1).startResult = 0;
    connect(kTrack, 1);
    params(1).rgbTrackOrder[kTrack] = 0;
    begProcess(kTrack);
    EXPECT_EQ(isTrackProcessed(kTrack), 0u);
    EXPECT_EQ(params(1).rgbTrackStarted[kTrack], 0);
    EXPECT_EQ(run(), "");
    events().clear();
    endProcess(kTrack);
    EXPECT_TRUE(events().empty()); // never started: never stopped
}

TEST_F(ProcessingTest, EndProcessStopsStartedSetsAndClearsTheFlag) {
    fakeModule(0).startResult = 0;
    connect(kTrack, 0);
    connectToSet(kTrack, 1, 2);
    connect(kTrack, 2);
    begProcess(kTrack);
    events().clear();
    endProcess(kTrack);
    EXPECT_EQ(events(), (Events{"B.STOP 2", "C.STOP 0"}));
    EXPECT_EQ(isTrackProcessed(kTrack), 0u);
    EXPECT_EQ(params(2).rgbTrackStarted[kTrack], 0);
    // A connected module with no position is started and stopped, never run.
    events().clear();
    // No positions were written, so begProcess retries A and starts B and C. Nothing runs, and
    // only those two are stopped.
    begProcess(kTrack);
    EXPECT_EQ(run(), "");
    endProcess(kTrack);
    EXPECT_EQ(events(), (Events{"A.START 0", "B.START 2", "C.START 0", "B.STOP 2", "C.STOP 0"}));
}

TEST_F(ProcessingTest, ProcessingCallsBeyondTheTrackTableDoNothing) {
    chain({{0, 0}});
    // Past the 256-entry tables, begProcess still answers 1 but starts nothing.
    EXPECT_EQ(begProcess(0x100), 1u);
    endProcess(0x100);
    EXPECT_EQ(isTrackProcessed(0x100), 0u);
    EXPECT_EQ(isTrackProcessSilence(0x100), 0u);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(isTrackProcessed(kTrack + 0x10000), 1u); // low 16 bits
}

} // namespace
} // namespace kelvo::test
