// The texts of lindra_ErrorMsg.
#include <gtest/gtest.h>
#include "fake_platform.h"

namespace lindra::test {
namespace {

// Registered as Alpha, Beta, Gamma, Delta, the types sort by name to indices 0 Alpha, 1 Beta, 2
// Delta, 3 Gamma, which the module names in the expected texts follow.
class ErrorText : public HostTest {
protected:
    void SetUp() override {
        for (const char *name : {"Alpha", "Beta", "Gamma", "Delta"})
            fake.addType(name);
        // English texts sit at 256 plus an error's low byte: code 4 reads 260, code 13 reads 269.
        // Ids 259 and 263 are filled so that codes 3 and 7 find a string yet still show their
        // number.
        const std::pair<uint32_t, const char *> english[] = {
            {256, "-"},
            {258, "Process Error !\nReal-time process might be impossible for one of the modules of Line '%s' (%s)  ..."},
            {260, "Not enough memory to perform current operation !"},
            {262, "Module %s format is incompatible !"},
            {265, "No properties available ..."},
            {267, "Cannot add module %s to process line !"},
            {269, "Error while connecting module %s !\nCurrent audio format has probably been rejected by its input ..."},
            {259, "100%d %s"},
            {263, ""},
        };
        for (const auto &[id, text] : english)
            fake.strings[{LINDRA_LANGUAGE_ENGLISH, id}] = text;
        // Only code 6 gets a German string, so a host started in German can be told apart from an
        // English one.
        fake.strings[{LINDRA_LANGUAGE_GERMAN, 262}] = "Modul %s Format inkompatibel !";
        initHost();
    }
};

TEST_F(ErrorText, EachCodeGetsItsText) {
    ASSERT_EQ(host.addFilterToLine(0, 1, 5), 0);
    // The name is longer than 31 characters; the process-error text shows only its first 31.
    ASSERT_EQ(host.setLineName(1, 5, "Drums and a name longer than thirty-one"), 0);
    struct Case {
        int32_t code;
        const char *text;
    };
    // The high byte carries a filter index: 781 is 3 << 8 | 13, so Gamma fills string 269, while
    // index 300 lies past the table and shows as a number. For 0x7704 only the low byte 4 counts.
    // Group 0 reads Pre, group 1 Post, any other group its number, and where no named line is
    // found the key plus one, 6, appears.
    const Case cases[] = {
        {781, "Error while connecting module Gamma !\nCurrent audio format has probably been rejected by its input ..."},
        {LINDRA_PROCESS_ERROR(1, 5),
         "Process Error !\nReal-time process might be impossible for one of the modules of Line "
         "'Drums and a name longer than th' (Post)  ..."},
        {LINDRA_PROCESS_ERROR(0, 5),
         "Process Error !\nReal-time process might be impossible for one of the modules of Line '6' (Pre)  ..."},
        {LINDRA_PROCESS_ERROR(7, 5),
         "Process Error !\nReal-time process might be impossible for one of the modules of Line '6' (7)  ..."},
        {4, "Not enough memory to perform current operation !"},
        {0x7704, "Not enough memory to perform current operation !"},
        {9, "No properties available ..."},
        {1 << 8 | 6, "Module Beta format is incompatible !"},
        {300 << 8 | 6, "Module 300 format is incompatible !"},
        {2 << 8 | 11, "Cannot add module Delta to process line !"},
        {3, "Err #3"},
        {0, "Err #0"},
        {12, "Err #12"},
        {7, "Err #7"}, // an empty string
        {17, "Err #17"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host.errorText(c.code), c.text) << c.code;
}

TEST_F(ErrorText, OnlyPercentSIsReplaced) {
    // Code 3 has a string here but no text of its own: it still shows its number.
    EXPECT_EQ(host.errorText(3), "Err #3");
    // Only the first %s takes the name of index 0; %d and %% stay as written.
    fake.strings[{LINDRA_LANGUAGE_ENGLISH, 262}] = "%d%% %s %s";
    EXPECT_EQ(host.errorText(6), "%d%% Alpha %s");
}

TEST_F(ErrorText, StringsComeFromExactlyTheLanguageOfInit) {
    Host german(fake);
    ASSERT_EQ(german.init(LINDRA_LANGUAGE_GERMAN), 1);
    EXPECT_EQ(german.errorText(6), "Modul Alpha Format inkompatibel !");
    Host swiss(fake);
    // 0x0807 has no strings in the fake, and no English text is taken in its place.
    ASSERT_EQ(swiss.init(0x0807), 1);
    EXPECT_EQ(swiss.errorText(6), "Err #6");
}

TEST_F(ErrorText, TheBoxShowsTheText) {
    // The fake box records its text and answers 1, the result expected here.
    EXPECT_EQ(host.errorMessage(nullptr, 9), 1);
    EXPECT_EQ(fake.boxes, (std::vector<std::string>{"No properties available ..."}));
}

} // namespace
} // namespace lindra::test
