// Discovery at lindra_Init: the skip list, the test of new plug-ins, the
// verdicts in the profile, sorting and the categories.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "fake_platform.h"

namespace lindra::test {
namespace {

// Fixture helpers: one lists the filter table's names in row order, and the other reads one
// profile entry from the fake, which gives an empty string for a missing key.
class Discovery : public HostTest {
protected:
    std::vector<std::string> table() const {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < host.filters().count(); ++i)
            names.emplace_back(host.filterName(static_cast<int32_t>(i)));
        return names;
    }
    std::string entry(const char *section, const char *key) { return fake.profileString(section, key); }
};

// One working type and four types broken in different ways: only the working one gets a row. Each
// tested type gets a VALID or INVALID verdict. A category is written as -1 unless one was already
// set, and every object the tests created is released.
TEST_F(Discovery, NewPlugInsAreTestedOnceAndGetTheirVerdict) {
    fake.addType("Good");
    fake.addType("No pins", {.pinPair = false});
    fake.addType("Rejecting", {.rejectsFormat = true});
    fake.addType("Uncreatable", {.creatable = false});
    fake.addType("Not addable", {.refusesGraph = true});
    fake.profile["CATEGORIES"]["Rejecting"] = "3";
    initHost();

    EXPECT_EQ(table(), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(entry("VALID", "Good"), "1");
    EXPECT_EQ(entry("CATEGORIES", "Good"), "-1");
    for (const char *name : {"No pins", "Rejecting", "Uncreatable", "Not addable"}) {
        EXPECT_EQ(entry("INVALID", name), "1") << name;
        EXPECT_EQ(entry("VALID", name), "") << name;
    }
    EXPECT_EQ(entry("CATEGORIES", "No pins"), "-1");
    EXPECT_EQ(entry("CATEGORIES", "Rejecting"), "3") << "a failed plug-in keeps its category";
    EXPECT_EQ(fake.sleptMs, 0u) << "no pause for plug-ins tested now";
    EXPECT_EQ(fake.livePlugins + fake.liveGraphs + fake.liveOwnFilters, 0) << "every test line was destroyed";
}

// Verdicts already in the profile are followed. A valid type is listed although it would fail, an
// invalid or excluded one is dropped, and none of them is tested again or given a new verdict.
// Only the already-valid one costs the 100 ms pause.
TEST_F(Discovery, VerdictsInTheProfileAreKept) {
    fake.addType("Known bad");                         // fine, but marked INVALID
    fake.addType("Known good", {.rejectsFormat = true}); // failing, but marked VALID: not tested
    fake.addType("Excluded");
    fake.profile["INVALID"]["Known bad"] = "1";
    fake.profile["VALID"]["Known good"] = "1";
    fake.profile["EXCLUDE"]["Excluded"] = "1";
    initHost();

    EXPECT_EQ(table(), (std::vector<std::string>{"Known good"}));
    EXPECT_EQ(entry("VALID", "Known bad"), "");
    EXPECT_EQ(entry("VALID", "Excluded"), "") << "excluded plug-ins are not tested";
    EXPECT_EQ(entry("INVALID", "Known good"), "");
    EXPECT_EQ(fake.sleptMs, 100u) << "a pause for the one plug-in that was already valid";
    EXPECT_EQ(fake.livePlugins, 0);
}

TEST_F(Discovery, PlatformFiltersOnTheSkipListAreIgnored) {
    const Guid skipped[] = {
        {0x6A08CF80, 0x0E18, 0x11CF, {0xA2, 0x4D, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x67}},
        {0x08AF6540, 0x4F21, 0x11CF, {0xAA, 0xCB, 0x00, 0x20, 0xAF, 0x0B, 0x99, 0xA3}},
        {0x52B63860, 0xDC93, 0x11CE, {0xA0, 0x99, 0x00, 0xAA, 0x00, 0x47, 0x9A, 0x58}},
        {0x022B8142, 0x0946, 0x11CF, {0xBC, 0xB1, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}},
    };
    // All four class ids are registered under one name and dropped before testing, so that name
    // gets neither a row nor a verdict.
    for (const Guid &id : skipped)
        fake.registered.emplace_back(id, "Converter");
    fake.addType("Plug-in");
    initHost();
    EXPECT_EQ(table(), (std::vector<std::string>{"Plug-in"}));
    EXPECT_EQ(entry("INVALID", "Converter"), "");
    EXPECT_EQ(entry("VALID", "Converter"), "");
}

TEST_F(Discovery, TheTableIsSortedCaseInsensitively) {
    for (const char *name : {"beta", "Alpha", "gamma", "Delta", "alpha"})
        fake.addType(name);
    initHost();
    // Case is ignored in the comparison, and the two spellings of alpha keep their registration
    // order.
    EXPECT_EQ(table(), (std::vector<std::string>{"Alpha", "alpha", "beta", "Delta", "gamma"}));
}

TEST_F(Discovery, TheTableHoldsAtMost256Rows) {
    for (int i = 0; i < 300; ++i)
        fake.addType("Plug-in " + std::to_string(1000 + i));
    initHost();
    // Names 1000 to 1299 sort in numeric order, so the rows end at 1255, the 256th. The type after
    // it gets no verdict because enumeration stops once the table is full.
    EXPECT_EQ(host.filters().count(), 256u);
    EXPECT_EQ(entry("VALID", "Plug-in 1255"), "1");
    EXPECT_EQ(entry("VALID", "Plug-in 1256"), "") << "enumeration ends with a full table";
}

TEST_F(Discovery, LongNamesAreCutTo127Bytes) {
    const std::string name(200, 'x');
    fake.addType(name);
    initHost();
    ASSERT_EQ(host.filters().count(), 1u);
    EXPECT_EQ(std::string(host.filterName(0)), name.substr(0, 127));
    // Rows outside the table, past the end or negative, give a null name.
    EXPECT_EQ(host.filterName(1), nullptr);
    EXPECT_EQ(host.filterName(-1), nullptr);
}

TEST_F(Discovery, WithoutComOrEnumerationTheTableStaysEmpty) {
    fake.addType("Plug-in");
    fake.comInitializes = false;
    // Without COM, init answers 0 and finds nothing. With COM but a failed enumeration, it answers
    // 1 with an empty table.
    EXPECT_EQ(host.init(LINDRA_LANGUAGE_ENGLISH), 0);
    EXPECT_EQ(host.filters().count(), 0u);

    fake.comInitializes = true;
    fake.enumerationFails = true;
    EXPECT_EQ(host.init(LINDRA_LANGUAGE_ENGLISH), 1) << "1 whatever discovery found";
    EXPECT_EQ(host.filters().count(), 0u);
}

TEST_F(Discovery, ASecondInitDoesNotDiscoverAgain) {
    fake.addType("Plug-in");
    initHost();
    initHost();
    EXPECT_EQ(host.filters().count(), 1u);
}

TEST_F(Discovery, CategoriesAreReadUpToTheFirstMissingKey) {
    fake.profile["CATEGORIES"] = {{"Cat0", "Reverb"}, {"Cat2", "Delay"}, {"Plug-in", "0"}};
    fake.addType("Plug-in");
    fake.addType("Other");
    initHost();
    // Cat0 is read and Cat1 is missing, so Cat2 is never reached. The table sorts to Other then
    // Plug-in, so Plug-in is row 1 with category 0, and Other keeps the default -1.
    EXPECT_EQ(host.filters().categories, (std::vector<std::string>{"Reverb"}));
    char name[4];
    // Four bytes hold three characters and the terminator. A bad index, a null buffer or a zero
    // size answers 0.
    EXPECT_EQ(host.categoryName(0, name, sizeof name), 1);
    EXPECT_STREQ(name, "Rev") << "cut to the buffer";
    EXPECT_EQ(host.categoryName(1, name, sizeof name), 0);
    EXPECT_EQ(host.categoryName(0, nullptr, 4), 0);
    EXPECT_EQ(host.categoryName(0, name, 0), 0);
    EXPECT_EQ(host.filterCategory(1), 0) << "Plug-in";
    EXPECT_EQ(host.filterCategory(0), -1) << "Other";
    EXPECT_EQ(host.filterCategory(2), -1) << "no such row";
}

TEST_F(Discovery, ProcessSilenceFlagsComeFromTheProfileAndGoBack) {
    fake.profile["SILENCE_PROCESSED"]["Quiet"] = "0";
    fake.addType("Quiet");
    fake.addType("Loud");
    initHost();
    // Sorting puts Loud at row 0 and Quiet at row 1.
    const int32_t kLoud = 0, kQuiet = 1;
    EXPECT_EQ(host.processSilence(kLoud), 1) << "default";
    EXPECT_EQ(host.processSilence(kQuiet), 0);
    EXPECT_EQ(host.processSilence(2), 0) << "no such row";

    ASSERT_EQ(host.addFilterToLine(kQuiet, 0, 1), 0);
    EXPECT_EQ(host.isLineProcessSilence(0, 1), 0);
    // The new flag is written back to the profile under the plug-in's name.
    host.setProcessSilence(kQuiet, 1);
    EXPECT_EQ(entry("SILENCE_PROCESSED", "Quiet"), "1");
    ASSERT_EQ(host.instBypass(0, 1, 0, 1), 0);
    EXPECT_EQ(host.isLineProcessSilence(0, 1), 1) << "bypassed instances count";
    EXPECT_EQ(host.isLineProcessSilence(1, 1), 0) << "no such line";
    host.setProcessSilence(7, 1);
    EXPECT_EQ(fake.profile["SILENCE_PROCESSED"].size(), 1u) << "nothing written for no such row";
}

} // namespace
} // namespace lindra::test
