/*
 * Checks the routing exports that tie tracks to module sets and positions. connect and
 * connectToSet reserve sets through each module's KELVOLOCK and keep one set per track and module.
 * disconnect and setConnect give sets back with STOP, RESET and DLGCLOSE calls in a fixed order.
 * The order and status tables are copied per module or per track. Each index keeps only its low 16
 * bits, and anything beyond 256 tracks or the loaded modules acts as no module.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "fake_platform.h"
#include "processing.h"
#include "routing.h"

namespace kelvo::test {
namespace {

using Events = std::vector<std::string>;

class RoutingTest : public KelvoTest {
protected:
    RoutingTest() { loadModules({"Alpha", "Beta", "Gamma"}); }
};

TEST_F(RoutingTest, ConnectReservesASetOnceAndKeepsIt) {
    // The fake hands out its lowest free set: track 7 gets 0, track 8 gets 1, and the repeat
    // returns the kept set.
    EXPECT_EQ(connect(7, 1), 0);
    EXPECT_EQ(connect(8, 1), 1);
    EXPECT_EQ(connect(7, 1), 0); // no second KELVOLOCK
    EXPECT_EQ(events(), (Events{"B.LOCK 0", "B.LOCK 1"}));
    EXPECT_EQ(getSet(7, 1), 0);
    EXPECT_EQ(getSet(8, 1), 1);
    EXPECT_EQ(isTrackConnected(7, 1), 1u);
    EXPECT_EQ(isTrackConnected(7, 0), 0u);
    // An unconnected pair reads 255.
    EXPECT_EQ(getSet(7, 0), 255);
}

TEST_F(RoutingTest, ConnectWhenTheModuleHasNoSetLeft) {
    fakeModule(0).lockAnswers = {KELVO_NONE};
    EXPECT_EQ(connect(3, 0), KELVO_NONE);
    EXPECT_EQ(isTrackConnected(3, 0), 0u);
    EXPECT_EQ(getSet(3, 0), 255);
}

TEST_F(RoutingTest, ASetAnswerTheTablesCannotHoldIsGivenBack) {
    // 255 is the no-set mark and 0x100 does not fit a byte, so each answer is given back with
    // RESET and connect fails.
    fakeModule(0).lockAnswers = {255, 0x100};
    EXPECT_EQ(connect(3, 0), KELVO_NONE);
    EXPECT_EQ(connect(3, 0), KELVO_NONE);
    EXPECT_EQ(events(), (Events{"A.LOCK 255", "A.RESET 255", "A.LOCK 256", "A.RESET 256"}));
    EXPECT_EQ(getSet(3, 0), 255);
}

TEST_F(RoutingTest, ConnectToSetGivesBackTheSetsReservedOnTheWay) {
    // connectToSet locks until set 3 comes back, then resets sets 0 to 2, which were taken on the
    // way.
    EXPECT_EQ(connectToSet(4, 2, 3), 3);
    EXPECT_EQ(events(), (Events{"C.LOCK 0", "C.LOCK 1", "C.LOCK 2", "C.LOCK 3", "C.RESET 0", "C.RESET 1",
                                "C.RESET 2"}));
    EXPECT_EQ(getSet(4, 2), 3);
    // A connected track keeps its set, whatever is asked.
    events().clear();
    EXPECT_EQ(connectToSet(4, 2, 5), 3);
    EXPECT_TRUE(events().empty());
}

TEST_F(RoutingTest, ConnectToSetThatTheModuleDoesNotHandOut) {
    struct Case {
        const char *what;
        std::vector<uint16_t> answers;
        uint32_t wanted;
        Events events;
    };
    // This list is longer than 255 answers, so the stop after 255 locks is the host's own limit,
    // and all 255 sets are then reset.
    const std::vector<uint16_t> alwaysZero(300, 0);
    Events endless;
    for (int i = 0; i < 255; ++i)
        endless.push_back("A.LOCK 0");
    for (int i = 0; i < 255; ++i)
        endless.push_back("A.RESET 0");
    // Wanted sets above 254 cause no lock call, including 0x10300, whose low 16 bits are 0x300.
    const Case cases[] = {
        {"runs out first", {5, 6, KELVO_NONE}, 3, {"A.LOCK 5", "A.LOCK 6", "A.LOCK 65535", "A.RESET 5", "A.RESET 6"}},
        {"out at once", {KELVO_NONE}, 0, {"A.LOCK 65535"}},
        {"a module that never runs out stops after 255 answers", alwaysZero, 3, endless},
        {"a set above 254 is never asked for", {}, 255, {}},
        {"only the low 16 bits of the wanted set count", {}, 0x10300, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        events().clear();
        fakeModule(0).lockAnswers = c.answers;
        EXPECT_EQ(connectToSet(9, 0, c.wanted), KELVO_NONE);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(getSet(9, 0), 255);
    }
}

TEST_F(RoutingTest, DisconnectResetsThenClosesTheDialog) {
    connect(5, 1);
    events().clear();
    // Disconnect resets the set, then closes its dialog, then forgets the set.
    disconnect(5, 1);
    EXPECT_EQ(events(), (Events{"B.RESET 0", "B.DLGCLOSE 0"}));
    EXPECT_EQ(getSet(5, 1), 255);
    events().clear();
    disconnect(5, 1); // not connected: nothing
    disconnect(5, 3); // no module: nothing
    EXPECT_TRUE(events().empty());
}

TEST_F(RoutingTest, DisconnectStopsAStartedSetFirst) {
    connect(5, 0);
    connect(5, 1);
    begProcess(5);
    events().clear();
    disconnect(5, 1);
    // A started set is stopped first. The track stays processed while A is still started on it.
    EXPECT_EQ(events(), (Events{"B.STOP 0", "B.RESET 0", "B.DLGCLOSE 0"}));
    EXPECT_EQ(params(1).rgbTrackStarted[5], 0);
    EXPECT_EQ(isTrackProcessed(5), 1u); // Alpha still runs on the track
    disconnect(5, 0);
    EXPECT_EQ(isTrackProcessed(5), 0u);
}

TEST_F(RoutingTest, GetConnectCopiesTheSetsOr0xFFForNoModule) {
    connect(0, 0);
    connect(2, 0);
    uint8_t bytes[4];
    // Module 0 holds set 0 on track 0 and set 1 on track 2, so the other bytes read 0xFF.
    getConnect(0, bytes, 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0, 0xFF, 1, 0xFF}));
    std::memset(bytes, 0, sizeof bytes);
    // A missing module fills exactly count bytes with 0xFF.
    getConnect(3, bytes, 3);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0}));
}

TEST_F(RoutingTest, SetConnectReleasesEverySetThenRestoresTheSavedRouting) {
    connect(1, 0); // set 0
    connect(3, 0); // set 1
    events().clear();
    const uint8_t saved[] = {2, 0xFF, 0};
    // Held sets 0 and 1 are reset first. Track 0 then locks 0, 1 and 2 until it gets 2, and resets
    // 0 and 1. Track 1 (0xFF) is skipped, track 2 locks 0, and track 3 ends unconnected.
    setConnect(0, saved, 3);
    EXPECT_EQ(events(), (Events{"A.RESET 0", "A.RESET 1", "A.LOCK 0", "A.LOCK 1", "A.LOCK 2", "A.RESET 0",
                                "A.RESET 1", "A.LOCK 0"}));
    uint8_t routing[4];
    getConnect(0, routing, 4);
    EXPECT_EQ(std::vector<uint8_t>(routing, routing + 4), (std::vector<uint8_t>{2, 0xFF, 0, 0xFF}));
}

TEST_F(RoutingTest, SetConnectWithCountZeroReleasesEverything) {
    connect(1, 2);
    connect(200, 2);
    begProcess(200);
    events().clear();
    // A zero count releases every set in track order, stopping the started set before its reset.
    setConnect(2, nullptr, 0);
    EXPECT_EQ(events(), (Events{"C.RESET 0", "C.STOP 1", "C.RESET 1"}));
    EXPECT_EQ(getSet(1, 2), 255);
    EXPECT_EQ(getSet(200, 2), 255);
    EXPECT_EQ(isTrackProcessed(200), 0u);
}

TEST_F(RoutingTest, OrdersPerModuleAndPerTrack) {
    const uint8_t order[] = {4, 0xFF, 1};
    setOrder(1, order, 3);
    uint8_t back[3];
    getOrder(1, back, 3);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(order, order + 3));
    getOrder(5, back, 2);
    EXPECT_EQ(back[0], 0xFF);
    EXPECT_EQ(back[1], 0xFF);

    // Per track: one byte per loaded module, exactly count bytes read.
    const uint8_t positions[] = {2, 0, 1, 0x77};
    // One byte is read per loaded module, so 0x77 is ignored, and each byte lands in that module's
    // rgbTrackOrder.
    setTrackOrder(9, positions);
    uint8_t all[64];
    getTrackOrder(9, all);
    // getTrackOrder writes all 64 bytes, with 0xFF where no module is loaded.
    std::vector<uint8_t> expected(64, 0xFF);
    expected[0] = 2;
    expected[1] = 0;
    expected[2] = 1;
    EXPECT_EQ(std::vector<uint8_t>(all, all + 64), expected);
    EXPECT_EQ(params(0).rgbTrackOrder[9], 2);
}

TEST_F(RoutingTest, StatusTakesModuleFirstAndKeepsTheLowByte) {
    // The module index comes first, and 0x301 keeps its low byte, 1.
    setTrackStatus(2, 6, 0x301);
    EXPECT_EQ(getTrackStatus(2, 6), 1u);
    EXPECT_EQ(params(2).rgbTrackStatus[6], 1);
    EXPECT_EQ(getTrackStatus(6, 2), 0u); // module 6 does not exist
}

// Indices beyond the tables never reach them: every export behaves as for
// "no module" and writes nothing outside the host's buffers.
TEST_F(RoutingTest, IndicesBeyondTheTablesAreNoModule) {
    for (uint32_t track : {256u, 300u, 0xFFFFu, 0x1FFFFu}) {
        SCOPED_TRACE(track);
        EXPECT_EQ(connect(track, 0), KELVO_NONE);
        EXPECT_EQ(connectToSet(track, 0, 0), KELVO_NONE);
        disconnect(track, 0);
        EXPECT_EQ(isTrackConnected(track, 0), 0u);
        // Out-of-table indices answer KELVO_NONE here, not the 255 of an unconnected pair.
        EXPECT_EQ(getSet(track, 0), KELVO_NONE);
        setTrackStatus(0, track, 1);
        EXPECT_EQ(getTrackStatus(0, track), 0u);
        uint8_t positions[64] = {};
        setTrackOrder(track, positions);
        getTrackOrder(track, positions);
        // getTrackOrder still fills all 64 bytes with 0xFF.
        EXPECT_EQ(std::count(positions, positions + 64, 0xFF), 64);
    }
    // 3 is the first unloaded slot, 64 is the table size, and 0x10003 masks to 3.
    for (uint32_t module : {3u, 64u, 0xFFFFu, 0x10003u}) {
        SCOPED_TRACE(module);
        EXPECT_EQ(connect(0, module), KELVO_NONE);
        EXPECT_EQ(connectToSet(0, module, 0), KELVO_NONE);
        EXPECT_EQ(getSet(0, module), KELVO_NONE);
        const uint8_t source[1] = {0};
        setConnect(module, source, 1);
        setOrder(module, source, 1);
    }
    EXPECT_TRUE(events().empty());
    // The low 16 bits are the index: track 0x10005 is track 5.
    EXPECT_EQ(connect(0x10005, 0x10001), 0);
    EXPECT_EQ(getSet(5, 1), 0);
}

TEST_F(RoutingTest, CountsAboveTheTrackTableAreTakenAs256) {
    uint8_t big[300];
    std::memset(big, 0xAA, sizeof big);
    // A count of 300 writes only the 256 table bytes, and the rest keeps 0xAA.
    getConnect(0, big, 300);
    EXPECT_EQ(std::count(big, big + 256, 0xFF), 256);
    EXPECT_EQ(std::count(big + 256, big + 300, 0xAA), 44);
    std::memset(big, 0xAA, sizeof big);
    getOrder(7, big, 0x1012C); // no module; low 16 bits: 300
    EXPECT_EQ(std::count(big + 256, big + 300, 0xAA), 44);

    std::memset(big, 3, sizeof big);
    // The count of 1000 is cut to 256, so track 255 is written and rgbTrackStarted is left alone.
    setOrder(0, big, 1000);
    EXPECT_EQ(params(0).rgbTrackOrder[255], 3);
    EXPECT_EQ(params(0).rgbTrackStarted[0], 0); // nothing beyond the order table

    std::memset(big, 0xFF, sizeof big);
    big[255] = 4;
    // Only track 255 asks for a set, and it gets set 4.
    setConnect(1, big, 300);
    EXPECT_EQ(getSet(255, 1), 4);
}

TEST_F(RoutingTest, NullBuffersAreIgnored) {
    getConnect(0, nullptr, 4);
    getOrder(0, nullptr, 4);
    getTrackOrder(0, nullptr);
    setOrder(0, nullptr, 4);
    setTrackOrder(0, nullptr);
    connect(1, 0);
    // Unlike a zero count, a null source with a nonzero count releases nothing. Track 1 keeps set
    // 0, and order byte 0 stays unplaced at 0xFF.
    setConnect(0, nullptr, 4); // a null source with a count: the call does nothing
    EXPECT_EQ(getSet(1, 0), 0);
    EXPECT_EQ(params(0).rgbTrackOrder[0], 0xFF);
}

} // namespace
} // namespace kelvo::test
