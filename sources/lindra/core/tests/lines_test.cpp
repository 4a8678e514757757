// Lines and instances: creation, removal, moves, bypass, settings and the
// codes for bad input, on the fake graph.
#include <gtest/gtest.h>
#include <string>
#include "fake_platform.h"

namespace lindra::test {
namespace {

class Lines : public HostTest {
protected:
    void SetUp() override {
        addStandardTypes();
        initHost();
    }
    // Reads a line's filter indices front to back; a missing line has no instances, so it gives an
    // empty list.
    std::vector<int32_t> indices(int32_t group, int32_t key) {
        std::vector<int32_t> result;
        for (int32_t i = 0; i < host.filterNumberInLine(group, key); ++i)
            result.push_back(host.filterIndexOfLineFilter(group, key, i));
        return result;
    }
    // The fake's counters rise on each creation and fall on each release, so zero means everything
    // made so far was released.
    void expectNothingAlive() {
        EXPECT_EQ(fake.livePlugins, 0);
        EXPECT_EQ(fake.liveGraphs, 0);
        EXPECT_EQ(fake.liveOwnFilters, 0);
    }
};

TEST_F(Lines, FirstAddCreatesTheLineAndRemovingTheLastInstanceDestroysIt) {
    EXPECT_EQ(host.isLine(0, 7), 0);
    EXPECT_EQ(host.addFilterToLine(kOffset, 0, 7), 0);
    EXPECT_EQ(host.isLine(0, 7), 1);
    EXPECT_EQ(host.isLine(1, 7), 0) << "the other group has its own keys";
    EXPECT_EQ(indices(0, 7), (std::vector<int32_t>{kOffset}));
    EXPECT_EQ(host.addFilterToLine(kDouble, 0, 7), 0);
    EXPECT_EQ(indices(0, 7), (std::vector<int32_t>{kOffset, kDouble}));

    // Removing position 0 of [Offset, Double] leaves [Double]; removing that last instance
    // destroys the line and releases what it held.
    EXPECT_EQ(host.removeFilterFromLine(0, 7, 0), 0);
    EXPECT_EQ(indices(0, 7), (std::vector<int32_t>{kDouble}));
    EXPECT_EQ(host.removeFilterFromLine(0, 7, 0), 0);
    EXPECT_EQ(host.isLine(0, 7), 0);
    expectNothingAlive();
}

TEST_F(Lines, BadGroupsKeysPositionsAndIndicesGiveTheirCodes) {
    ASSERT_EQ(host.addFilterToLine(kOffset, 1, 3), 0);
    ASSERT_EQ(host.addFilterToLine(kDouble, 1, 3), 0);
    struct Case {
        const char *call;
        int32_t result, expected;
    };
    // Each call runs while the array is built, in written order, so line (1, 3) must still hold
    // both instances when the later cases run. Only groups 0 and 1 exist, and index 3 is one past
    // the three types. Direction -1 fails on the first position, and both 0 and 1 count as a move
    // back for the last. Queries answer 0 or -1 instead of an error code.
    const Case cases[] = {
        {"add an index past the table", host.addFilterToLine(3, 0, 9), LINDRA_ERR_FILTER_INDEX},
        {"add index -1", host.addFilterToLine(static_cast<uint32_t>(-1), 0, 9), LINDRA_ERR_FILTER_INDEX},
        {"add to group 2", host.addFilterToLine(kOffset, 2, 9), LINDRA_ERR_NO_LINE},
        {"add to group -1", host.addFilterToLine(kOffset, -1, 9), LINDRA_ERR_NO_LINE},
        {"remove from no line", host.removeFilterFromLine(0, 9, 0), LINDRA_ERR_NO_INSTANCE},
        {"remove position 2", host.removeFilterFromLine(1, 3, 2), LINDRA_ERR_NO_INSTANCE},
        {"remove position -1", host.removeFilterFromLine(1, 3, -1), LINDRA_ERR_NO_INSTANCE},
        {"move in no line", host.moveFilterInLine(0, 9, 0, 1), LINDRA_ERR_NO_LINE},
        {"move position 2", host.moveFilterInLine(1, 3, 2, 1), LINDRA_ERR_NO_INSTANCE},
        {"move the first forward", host.moveFilterInLine(1, 3, 0, -1), LINDRA_ERR_OWN_FILTER},
        {"move the last back (0)", host.moveFilterInLine(1, 3, 1, 0), LINDRA_ERR_OWN_FILTER},
        {"move the last back (1)", host.moveFilterInLine(1, 3, 1, 1), LINDRA_ERR_OWN_FILTER},
        {"bypass in no line", host.instBypass(0, 9, 0, 1), LINDRA_ERR_NO_LINE},
        {"bypass position 5", host.instBypass(1, 3, 5, 1), LINDRA_ERR_NO_INSTANCE},
        {"line bypass of no line", host.lineBypass(2, 3, 1), LINDRA_ERR_NO_LINE},
        {"name no line", host.setLineName(0, 3, "x"), LINDRA_ERR_NO_LINE},
        {"start no line", host.processStart(5, 3, 0), LINDRA_ERR_NO_LINE},
        {"stop no line", host.processStop(-1, 3), LINDRA_ERR_NO_LINE},
        {"instances of no line", host.filterNumberInLine(0, 3), 0},
        {"index at position 2", host.filterIndexOfLineFilter(1, 3, 2), -1},
        {"index in no line", host.filterIndexOfLineFilter(0, 3, 0), -1},
        {"bypass flag at position -1", host.isInstBypass(1, 3, -1), 0},
        {"line bypass flag of no line", host.isLineBypass(0, 3), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.call;
    EXPECT_EQ(host.isLine(0, 9), 0) << "no failed add leaves a line";
    EXPECT_EQ(indices(1, 3), (std::vector<int32_t>{kOffset, kDouble})) << "the failed moves changed nothing";
}

TEST_F(Lines, MoveSwapsWithTheNeighbourAndRebuilds) {
    for (int32_t filter : {kOffset, kDouble, kInvert})
        ASSERT_EQ(host.addFilterToLine(filter, 0, 1), 0);
    const int graphs = fake.graphsCreated;
    // Direction 1 swaps with the next position: [Offset, Double, Invert] becomes [Double, Offset,
    // Invert]. Any negative direction moves toward the front, so -7 at position 2 swaps it with
    // position 1. Each move builds one new graph, hence graphs + 2.
    EXPECT_EQ(host.moveFilterInLine(0, 1, 0, 1), 0);
    EXPECT_EQ(indices(0, 1), (std::vector<int32_t>{kDouble, kOffset, kInvert}));
    EXPECT_EQ(host.moveFilterInLine(0, 1, 2, -7), 0);
    EXPECT_EQ(indices(0, 1), (std::vector<int32_t>{kDouble, kInvert, kOffset}));
    EXPECT_EQ(fake.graphsCreated, graphs + 2);
}

// Plug-in types that fail, kept in the table by "VALID" verdicts.
class FailingTypes : public HostTest {
protected:
    // Rows sort by name, so these indices follow the letters the names begin with.
    static constexpr int32_t kGood = 0, kNoPins = 1, kNoRate = 2, kNotAddable = 3, kRejecting = 4,
                             kUncreatable = 5;
    void SetUp() override {
        for (const char *name : {"A good", "B no pins", "C no rate", "D not addable", "E rejecting", "F uncreatable"})
            fake.profile["VALID"][name] = "1";
        fake.addType("A good");
        fake.addType("B no pins", {.pinPair = false});
        fake.addType("C no rate", {.onlyRate = 1});
        fake.addType("D not addable", {.refusesGraph = true});
        fake.addType("E rejecting", {.rejectsFormat = true});
        fake.addType("F uncreatable", {.creatable = false});
        initHost();
    }
};

TEST_F(FailingTypes, AFailedAddKeepsNoNewLine) {
    struct Case {
        int32_t filter, code;
    };
    // A failure tied to a type puts its index in the high byte over the low code, as 3 << 8 | 11
    // for D; 11 and 13 are the codes whose texts read cannot add and error while connecting. An
    // uncreatable type returns the plain memory code, and no failure on a new key leaves a line.
    for (const Case &c : {Case{kNoPins, kNoPins << 8 | LINDRA_ERR_PINS}, Case{kNotAddable, kNotAddable << 8 | 11},
                          Case{kRejecting, kRejecting << 8 | 13}, Case{kUncreatable, LINDRA_ERR_MEMORY}}) {
        EXPECT_EQ(host.addFilterToLine(c.filter, 0, 4), c.code) << "filter " << c.filter;
        EXPECT_EQ(host.isLine(0, 4), 0);
    }
    EXPECT_EQ(fake.livePlugins, 0);
    EXPECT_EQ(fake.liveOwnFilters, 0);
    EXPECT_EQ(fake.liveGraphs, 0);

    // The fake hands ownFiltersResult back unchanged, and the add returns it as is.
    fake.ownFiltersResult = LINDRA_ERR_OWN_FILTER;
    EXPECT_EQ(host.addFilterToLine(kGood, 0, 4), LINDRA_ERR_OWN_FILTER);
    fake.ownFiltersResult = 0;
    // With no graph the add fails with the memory code, and the plug-in made for it is released.
    fake.graphCreationFails = true;
    EXPECT_EQ(host.addFilterToLine(kGood, 0, 4), LINDRA_ERR_MEMORY);
    EXPECT_EQ(host.isLine(0, 4), 0);
    EXPECT_EQ(fake.livePlugins, 0);
}

TEST_F(FailingTypes, AFailedAddLeavesAnExistingLineAsItWas) {
    ASSERT_EQ(host.addFilterToLine(kGood, 1, 2), 0);
    // The start value lets a later check see that the line runs again after the rejected add.
    ASSERT_EQ(host.processStart(1, 2, 77), 0);
    EXPECT_EQ(host.addFilterToLine(kRejecting, 1, 2), kRejecting << 8 | 13);
    EXPECT_EQ(host.filterNumberInLine(1, 2), 1);
    EXPECT_EQ(host.processStart(1, 2, 0), LINDRA_ERR_RUNNING) << "restarted after the failed add";
    // Only the first instance's plug-in is alive; the rejected one was released.
    EXPECT_EQ(fake.livePlugins, 1);
}

TEST_F(FailingTypes, ALineThatCannotBeRebuiltWithoutTheNewInstanceIsDestroyed) {
    ASSERT_EQ(host.addFilterToLine(kGood, 0, 6), 0);
    fake.graphCreationFails = true;
    // The second add needs a rebuild; when no graph can be made the whole line is destroyed, the
    // earlier instance with it.
    EXPECT_EQ(host.addFilterToLine(kGood, 0, 6), LINDRA_ERR_MEMORY);
    EXPECT_EQ(host.isLine(0, 6), 0);
    EXPECT_EQ(fake.livePlugins, 0);
}

TEST_F(FailingTypes, AFailedRebuildLeavesTheLineWithoutGraph) {
    ASSERT_EQ(host.addFilterToLine(kGood, 0, 6), 0);
    ASSERT_EQ(host.addFilterToLine(kGood, 0, 6), 0);
    fake.graphCreationFails = true;
    // A move that cannot build its graph keeps both instances but leaves the line with no graph
    // until a later rebuild.
    EXPECT_EQ(host.moveFilterInLine(0, 6, 0, 1), LINDRA_ERR_MEMORY);
    EXPECT_EQ(host.filterNumberInLine(0, 6), 2) << "the instances stay";
    EXPECT_EQ(host.processStart(0, 6, 0), LINDRA_ERR_MEMORY) << "no graph to run";
    EXPECT_EQ(host.processStop(0, 6), LINDRA_ERR_NOT_RUNNING);
    EXPECT_EQ(host.instBypass(0, 6, 1, 1), LINDRA_ERR_MEMORY) << "no in-place rewiring without a graph";
    EXPECT_EQ(host.isInstBypass(0, 6, 1), 1) << "the flag is stored either way";
    fake.graphCreationFails = false;
    // With graphs allowed again, the removal rebuilds the line, so it can start.
    EXPECT_EQ(host.removeFilterFromLine(0, 6, 1), 0);
    EXPECT_EQ(host.processStart(0, 6, 0), 0);
}

TEST_F(FailingTypes, RateChangeDestroysOnlyTheLineThatRejectsIt) {
    // setSampleRate answers 1 when nothing rejected the rate; no line exists yet.
    ASSERT_EQ(host.setSampleRate(1), 1) << "type C accepts only rate 1";
    ASSERT_EQ(host.addFilterToLine(kGood, 0, 1), 0);
    ASSERT_EQ(host.addFilterToLine(kNoRate, 0, 2), 0);
    ASSERT_EQ(host.addFilterToLine(kGood, 1, 3), 0);
    ASSERT_EQ(host.processStart(1, 3, 5), 0);

    // Only line (0, 2) fails at 48000, since its type C accepts just rate 1; that line is
    // destroyed and the call answers 0 while the other two stay.
    EXPECT_EQ(host.setSampleRate(48000), 0);
    EXPECT_EQ(host.isLine(0, 1), 1);
    EXPECT_EQ(host.isLine(0, 2), 0);
    EXPECT_EQ(host.isLine(1, 3), 1);
    EXPECT_EQ(host.processStart(1, 3, 5), LINDRA_ERR_RUNNING) << "a running line runs again after its rebuild";
    EXPECT_EQ(host.settings().sampleRate, 48000u);
    // The same rate again answers 1; rate 0 answers 0 and keeps 48000.
    EXPECT_EQ(host.setSampleRate(48000), 1);
    EXPECT_EQ(host.setSampleRate(0), 0);
    EXPECT_EQ(host.settings().sampleRate, 48000u);
}

TEST_F(Lines, MaximumBufferSizeNeverGoesBelowTheMinimumAndEqualValuesDoNotRebuild) {
    ASSERT_EQ(host.addFilterToLine(kOffset, 0, 1), 0);
    struct Case {
        uint32_t bytes, stored;
        bool rebuilds;
    };
    // The stored value starts at 16384, so 1000 is raised to 16384 and changes nothing. 32768
    // rebuilds; 1000 after it falls back to 16384 and rebuilds; a third 1000 finds 16384 already
    // stored and does not.
    for (const Case &c : {Case{1000, 16384, false}, Case{16384, 16384, false}, Case{32768, 32768, true},
                          Case{1000, 16384, true}, Case{1000, 16384, false}}) {
        const int graphs = fake.graphsCreated;
        EXPECT_EQ(host.setMaxBufferSize(c.bytes), 1) << c.bytes;
        EXPECT_EQ(host.settings().maxBufferSize, c.stored) << c.bytes;
        EXPECT_EQ(fake.graphsCreated != graphs, c.rebuilds) << c.bytes;
    }
}

TEST_F(Lines, StructuralChangesRestartARunningLineWithItsStartValue) {
    ASSERT_EQ(host.addFilterToLine(kOffset, 0, 1), 0);
    ASSERT_EQ(host.addFilterToLine(kDouble, 0, 1), 0);
    ASSERT_EQ(host.processStart(0, 1, 1234), 0);
    // Add, move and remove each stop the running line and run it again, one stop and one run
    // apiece.
    const int runs = fake.runs, stops = fake.stops;
    EXPECT_EQ(host.addFilterToLine(kInvert, 0, 1), 0);
    EXPECT_EQ(host.moveFilterInLine(0, 1, 0, 1), 0);
    EXPECT_EQ(host.removeFilterFromLine(0, 1, 2), 0);
    EXPECT_EQ(fake.runs - runs, 3);
    EXPECT_EQ(fake.stops - stops, 3);
    EXPECT_EQ(host.processStart(0, 1, 0), LINDRA_ERR_RUNNING);
    // Removing the last instance destroys the line; nothing restarts.
    EXPECT_EQ(host.removeFilterFromLine(0, 1, 0), 0);
    EXPECT_EQ(host.removeFilterFromLine(0, 1, 0), 0);
    EXPECT_EQ(host.isLine(0, 1), 0);
    // The first of the two last removals leaves [Offset] and restarts it, the fourth run; the
    // second destroys the line with no run.
    EXPECT_EQ(fake.runs - runs, 4);
}

TEST_F(Lines, CallbackWindowReachesOnlyInstancesThatExist) {
    int window = 0;
    ASSERT_EQ(host.addFilterToLine(kOffset, 0, 1), 0);
    ASSERT_EQ(host.addFilterToLine(kOffset, 1, 1), 0);
    // The window is set after the two Offset instances exist; the Double added later at position 1
    // of line (0, 1) gets none, so its query returns null.
    host.setCallbackWindow(&window);
    ASSERT_EQ(host.addFilterToLine(kDouble, 0, 1), 0);
    EXPECT_EQ(host.callbackWindow(0, 1, 0), &window);
    EXPECT_EQ(host.callbackWindow(1, 1, 0), &window);
    EXPECT_EQ(host.callbackWindow(0, 1, 1), nullptr);
}

TEST_F(Lines, BypassFlagsAreStoredAsGiven) {
    ASSERT_EQ(host.addFilterToLine(kOffset, 0, 1), 0);
    // The flag keeps 5 as given instead of being turned into 1.
    EXPECT_EQ(host.lineBypass(0, 1, 5), 0);
    EXPECT_EQ(host.isLineBypass(0, 1), 5);
    EXPECT_EQ(host.instBypass(0, 1, 0, 1), 0);
    EXPECT_EQ(host.isInstBypass(0, 1, 0), 1);
}

TEST_F(Lines, ResetDestroysEveryLineAndEndUninitialisesCom) {
    for (int32_t key : {1, 2, 3})
        for (int32_t group : {0, 1})
            ASSERT_EQ(host.addFilterToLine(kOffset, group, key), 0);
    // Line (1, 2) is running when reset comes, and it is destroyed like the other five.
    ASSERT_EQ(host.processStart(1, 2, 0), 0);
    EXPECT_EQ(host.reset(), 0);
    for (int32_t key : {1, 2, 3})
        EXPECT_EQ(host.isLine(0, key) + host.isLine(1, key), 0);
    expectNothingAlive();
    EXPECT_EQ(host.filters().count(), 3u) << "the filter table stays";
    host.end();
    // end calls coUninitialize exactly once.
    EXPECT_EQ(fake.coUninitializes, 1);
}

} // namespace
} // namespace lindra::test
