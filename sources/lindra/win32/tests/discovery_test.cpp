// Discovery at lindra_Init in Wine's filter mapper, with the registered
// test plug-ins and a private lindra.ini.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "private_lindra.h"
#include "test_plugins.h"

namespace {

using namespace test_plugins;

// With a fresh profile, initialise tests every plug-in; those that pass appear sorted by name and
// get VALID=1 and CATEGORIES=-1.
TEST(Discovery, NewPlugInsAreTestedAndEachGetsItsVerdict) {
    PrivateLindra lindra("discovery-fresh");
    ASSERT_EQ(lindra.initialise(LINDRA_LANGUAGE_ENGLISH), 1);
    // Sorted case-insensitively: "lindra test pass" sits among the others.
    const std::vector<std::string> expected = {"Lindra Example Gain", kRate.name,   kClock.name,
                                               kDouble.name,          kFault.name,  kInvert.name,
                                               kOffset.name,          kPass.name,   kShort.name};
    EXPECT_EQ(lindra.filterNames(), expected);
    for (const std::string &name : expected) {
        EXPECT_EQ(lindra.profileValue("VALID", name.c_str()), "1") << name;
        EXPECT_EQ(lindra.profileValue("CATEGORIES", name.c_str()), "-1") << name;
    }
    // Rejects the format, raises during its test, shows one pin, shows two
    // inputs, cannot be created.
    for (const TestPlugin *plugin : {&kReject, &kRaise, &kOnePin, &kTwoInputs, &kMissing}) {
        // A plug-in that fails its test gets INVALID=1 and CATEGORIES=-1 but no VALID entry;
        // profileValue gives an empty string for an absent key.
        EXPECT_EQ(lindra.profileValue("INVALID", plugin->name), "1") << plugin->name;
        EXPECT_EQ(lindra.profileValue("CATEGORIES", plugin->name), "-1") << plugin->name;
        EXPECT_EQ(lindra.profileValue("VALID", plugin->name), "") << plugin->name;
    }
    // A plug-in on the skip list leaves no trace in any section.
    for (const char *section : {"VALID", "INVALID", "CATEGORIES", "SILENCE_PROCESSED"})
        EXPECT_EQ(lindra.profileValue(section, kSkipped.name), "") << "skip list: " << section;
    // An index equal to the filter count is one past the last, so both it and -1 give null.
    EXPECT_EQ(lindra.GetFilterName(lindra.GetFilterNumber()), nullptr);
    EXPECT_EQ(lindra.GetFilterName(-1), nullptr);

    // Init is once per thread: COM is already initialised on this one.
    EXPECT_EQ(lindra.Init(LINDRA_LANGUAGE_ENGLISH), 0);
    // The refused second Init leaves the filter table unchanged.
    EXPECT_EQ(lindra.filterNames(), expected);
}

// Verdicts already in the profile are trusted: INVALID and EXCLUDE entries keep plug-ins out
// without a test, and a VALID entry lets a plug-in in untested.
TEST(Discovery, VerdictsExclusionsCategoriesAndSilenceFlagsInTheProfileAreKept) {
    PrivateLindra lindra("discovery-kept", "[INVALID]\r\nLindra Test Offset=1\r\n"
                                           "[VALID]\r\nLindra Test Reject=1\r\n"
                                           "[EXCLUDE]\r\nLindra Test Double=1\r\n"
                                           "[SILENCE_PROCESSED]\r\nLindra Test Invert=0\r\n"
                                           "[CATEGORIES]\r\nCat0=Reverb\r\nCat2=Delay\r\nLindra Test Invert=0\r\n");
    ASSERT_EQ(lindra.initialise(LINDRA_LANGUAGE_GERMAN), 1);
    const std::vector<std::string> names = lindra.filterNames();
    EXPECT_EQ(lindra.filterIndex(kOffset.name), -1) << "INVALID stays out";
    EXPECT_EQ(lindra.profileValue("VALID", kOffset.name), "");
    EXPECT_EQ(lindra.filterIndex(kDouble.name), -1) << "EXCLUDE stays out";
    EXPECT_EQ(lindra.profileValue("VALID", kDouble.name), "") << "excluded plug-ins are not tested";

    // Marked valid, so never tested: it is in the table, and fails only when used.
    const LONG reject = lindra.filterIndex(kReject.name);
    ASSERT_GE(reject, 0);
    EXPECT_EQ(lindra.profileValue("INVALID", kReject.name), "");
    // The error carries the filter index above its low byte: index 3 gives 0x300 |
    // LINDRA_ERR_CONNECT_FILTER.
    EXPECT_EQ(lindra.AddFilterToLine(reject, 0, 1), reject << 8 | LINDRA_ERR_CONNECT_FILTER);

    // Cat0 and Cat2 are given but Cat1 is absent, so only Cat0 counts and Cat2 is never read.
    EXPECT_EQ(lindra.GetCatNumber(), 1) << "Cat1 is missing";
    char category[16];
    // 1 means the name was copied into the 16-byte buffer.
    EXPECT_EQ(lindra.GetCatName(0, category, sizeof category), 1);
    EXPECT_STREQ(category, "Reverb");
    const LONG invert = lindra.filterIndex(kInvert.name);
    EXPECT_EQ(lindra.GetFilterCat(invert), 0);
    EXPECT_EQ(lindra.profileValue("CATEGORIES", kInvert.name), "0");
    // A plug-in with no CATEGORIES entry has no category.
    EXPECT_EQ(lindra.GetFilterCat(lindra.filterIndex(kPass.name)), -1);

    // SILENCE_PROCESSED=0 turns the flag off for Invert; Pass, with no entry, defaults to 1.
    EXPECT_EQ(lindra.GetProcessSilence(invert), 0);
    EXPECT_EQ(lindra.GetProcessSilence(lindra.filterIndex(kPass.name)), 1);
    // A line holding only Invert follows its flag: 0 at first, and 1 once SetProcessSilence, which
    // also writes the profile at once, turns it on.
    ASSERT_EQ(lindra.AddFilterToLine(invert, 1, 2), 0);
    EXPECT_EQ(lindra.IsLineProcessSilence(1, 2), 0);
    lindra.SetProcessSilence(invert, 1);
    EXPECT_EQ(lindra.profileValue("SILENCE_PROCESSED", kInvert.name), "1");
    EXPECT_EQ(lindra.IsLineProcessSilence(1, 2), 1);
}

} // namespace
