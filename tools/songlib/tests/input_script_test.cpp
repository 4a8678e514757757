// Scripts of MIDI input: what they hold and what they refuse.
#include <gtest/gtest.h>
#include "input_script.h"

namespace {

using songlib::readInputScript;
using songlib::ScriptedInput;

// Comments after '#', blank lines, lower-case hex and a leading tab are all accepted. A short
// message packs its bytes lowest first, so "90 3C 64" becomes 0x643C90. System exclusive keeps
// every byte, F0 and F7 included, with message 0.
TEST(InputScript, MessagesWithTheirTicks) {
    const std::string text = "# tick message\n"
                             "0   90 3C 64   # note-on\n"
                             "\n"
                             "48  80 3c 40\n"
                             "48  C1 05\n"
                             "\t96 F0 7E 7F 09 01 F7\n";
    const std::vector<ScriptedInput> expected = {
        {0, 0x643C90, {}},
        {48, 0x403C80, {}},
        {48, 0x05C1, {}},
        {96, 0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
    };
    EXPECT_EQ(readInputScript(text), expected);
    // Empty text reads as no inputs rather than as an error.
    EXPECT_TRUE(readInputScript("").empty());
}

// Each refusal throws ScriptError, and its text is compared exactly, including the line number it
// names.
TEST(InputScript, RefusesWhatIsNoMessageNamingTheLine) {
    struct Case {
        const char *text, *message;
    };
    const Case cases[] = {
        {"0 90 3C 64\n10 90 3C", "line 2: status 90 takes 2 data bytes"},
        {"x 90 3C 64", "line 1: \"x\" is not a tick from 0 to 16777215"},
        {"-1 90 3C 64", "line 1: \"-1\" is not a tick from 0 to 16777215"},
        {"16777216 90 3C 64", "line 1: \"16777216\" is not a tick from 0 to 16777215"},
        {"0 90 3C 640", "line 1: \"640\" is not a byte in hex"},
        {"0 90 3C 6G", "line 1: \"6G\" is not a byte in hex"},
        {"0 90 3C 80", "line 1: data bytes are 00-7F"},
        {"0 3C 64", "line 1: a message starts with a channel status (80-EF) or F0"},
        {"0 F8", "line 1: a message starts with a channel status (80-EF) or F0"},
        {"0 F0 7E 7F", "line 1: system-exclusive data ends with F7"},
        {"5", "line 1: a tick without a message"},
        {"10 B0 07 64\n5 B0 07 64", "line 2: tick 5 comes before tick 10"},
    };
    // Any exception other than ScriptError leaves the try block and fails the test.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readInputScript(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const songlib::ScriptError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(InputScript, SystemExclusiveDataUpTo1023Bytes) {
    // The built text has F0, then length minus 2 bytes of 01, then F7. The length therefore counts
    // both framing bytes: 1023 in all is read and 1024 is refused.
    auto sysexOf = [](size_t length) {
        std::string text = "0 F0";
        for (size_t i = 2; i < length; ++i)
            text += " 01";
        return text + " F7";
    };
    EXPECT_EQ(readInputScript(sysexOf(1023)).at(0).sysex.size(), 1023u);
    EXPECT_THROW(readInputScript(sysexOf(1024)), songlib::ScriptError);
}

} // namespace
