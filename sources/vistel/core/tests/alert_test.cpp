/*
 * Table-driven GoogleTest cases for the alert string and message-box helpers. parseAlert reads
 * "default.picture.message|labels", and its expected Alerts list the default button first, then
 * the picture. The tests also check cutting long text under kAlertTextMax, building the alert
 * string from message-box style bits, mapping button positions back to results, and splitting a
 * width among buttons.
 */
#include <gtest/gtest.h>
#include "alert.h"

namespace vistel {
namespace {

TEST(AlertString, Parts) {
    struct Case {
        const char *text;
        Alert expected;
    };
    // Without a digit prefix, default and picture are 1 and "O K" is appended after any labels. A
    // default outside the label count becomes 1, a picture of '9' or '/' becomes 0, labels past
    // three are dropped, and empty labels are kept.
    const Case cases[] = {
        {"Disk full", {1, 1, "Disk full", {"O K"}}},
        {"2.3.Save changes?|Oui|Non|Annuler", {2, 3, "Save changes?", {"Oui", "Non", "Annuler"}}},
        {"1.0.No picture|Go", {1, 0, "No picture", {"Go"}}},
        {"3.4-Separator may be anything|A|B|C", {3, 4, "Separator may be anything", {"A", "B", "C"}}},
        // Plain messages with a bar: the template makes the rest labels.
        {"a|b", {1, 1, "a", {"b", "O K"}}},
        // Missing and extra fields.
        {"", {1, 1, "", {"O K"}}},
        {"2.", {1, 0, "", {"O K"}}},
        {"2.3.No bar at all", {1, 3, "No bar at all", {"O K"}}},
        {"3.2.Default beyond the labels|A|B", {1, 2, "Default beyond the labels", {"A", "B"}}},
        {"0.2.Default zero|A|B", {1, 2, "Default zero", {"A", "B"}}},
        {"x.2.Default not a digit|A", {1, 2, "Default not a digit", {"A"}}},
        {"1.9.Picture out of range|A", {1, 0, "Picture out of range", {"A"}}},
        {"1./.Picture below zero|A", {1, 0, "Picture below zero", {"A"}}},
        {"2.1.Four labels|A|B|C|D", {2, 1, "Four labels", {"A", "B", "C"}}},
        {"2.1.Empty labels||", {2, 1, "Empty labels", {"", ""}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseAlert(c.text), c.expected) << c.text;
    EXPECT_EQ(parseAlert(nullptr), (Alert{1, 1, "", {"O K"}}));
}

size_t shownLength(const Alert &alert) {
    // The reassembled length: four for the "d.d." prefix, the message, and one bar per label.
    size_t length = 4 + alert.message.size();
    for (const std::string &label : alert.labels)
        length += 1 + label.size();
    return length;
}

TEST(AlertString, LongTextIsCutToTheWorkingCopyKeepingTheButtons) {
    const std::string longMessage(600, 'm');
    struct Case {
        std::string text;
        size_t messageLength;
        std::vector<std::string> labels;
    };
    // Worked sums: 243 = 255 - 4 - 8 for "|Oui|Non", and 247 for "|O K". The last case keeps 250
    // label chars and no message, 4 + 1 + 250 = 255.
    const Case cases[] = {
        {"2.3." + longMessage + "|Oui|Non", 255 - 4 - 8, {"Oui", "Non"}},
        {longMessage, 255 - 4 - 4, {"O K"}},
        {"1.1." + std::string(251, 'm') + "|A", 249, {"A"}},
        {"1.1." + std::string(249, 'm') + "|A", 249, {"A"}}, // exactly 255: unchanged
        {"1.1.m|" + std::string(400, 'a'), 0, {std::string(250, 'a')}},
    };
    for (const Case &c : cases) {
        const Alert alert = parseAlert(c.text.c_str());
        EXPECT_EQ(alert.message.size(), c.messageLength) << c.text.size();
        EXPECT_EQ(alert.labels, c.labels) << c.text.size();
        EXPECT_LE(shownLength(alert), kAlertTextMax);
    }
}

// Message-box styles: MB_OK 0, MB_OKCANCEL 1, MB_ABORTRETRYIGNORE 2,
// MB_YESNOCANCEL 3, MB_YESNO 4, MB_RETRYCANCEL 5; icons 0x10-0x40;
// MB_DEFBUTTON2 0x100, MB_DEFBUTTON3 0x200.
TEST(MessageBox, AlertStringFromStyle) {
    struct Case {
        uint32_t style;
        const char *expected;
    };
    // The low nibble picks the labels, an icon 0x10-0x40 gives picture 1-4, and DEFBUTTON2/3 gives
    // default 2/3. The literal is split so that the hex escape ends before the next letter.
    const Case cases[] = {
        {0x00, "1.0.Text|O K"},
        {0x01 | 0x10, "1.1.Text|O K|Annuler"},
        {0x02 | 0x30, "1.3.Text|R\xE9" "essayer|Annuler|Ignorer"},
        {0x03 | 0x20 | 0x200, "3.2.Text|Oui|Annuler|Non"},
        {0x04 | 0x40 | 0x100, "2.4.Text|Oui|Non"},
        {0x05, "1.0.Text|R\xE9" "essayer|Annuler"},
        {0x06, "1.0.Text|O K"}, // a type without labels of its own
    };
    for (const Case &c : cases)
        EXPECT_EQ(messageBoxAlert("Text", c.style), c.expected) << c.style;
}

TEST(MessageBox, ResultByTypeAndAnswer) {
    enum { OK = 1, CANCEL, ABORT, RETRY, IGNORE, YES, NO };
    struct Case {
        uint32_t type;
        int answers[5]; // for 1, 2, 3, -1 (no dialog) and 7
    };
    // Each column is a pressed button position. Type 2 follows its label order (retry, abort,
    // ignore) and turns anything else into abort; type 4 turns anything but 1 into NO. OR-ing in
    // 0x120 shows the icon and default bits do not change the result.
    const Case cases[] = {
        {0, {1, 2, 3, -1, 7}},
        {1, {1, 2, 3, -1, 7}},
        {2, {RETRY, ABORT, IGNORE, ABORT, ABORT}},
        {3, {YES, CANCEL, NO, -1, 7}},
        {4, {YES, NO, NO, NO, NO}},
        {5, {RETRY, CANCEL, 3, -1, 7}},
        {9, {1, 2, 3, -1, 7}},
    };
    const int answers[5] = {1, 2, 3, -1, 7};
    for (const Case &c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(messageBoxResult(c.type | 0x120, answers[i]), c.answers[i]) << c.type << " " << answers[i];
}

TEST(AlertButtons, ShareTheInnerWidthWithGaps) {
    struct Case {
        int32_t left, right;
        int count;
        std::vector<ButtonSpan> expected;
    };
    // Spans are start and width, with an 8-pixel margin from left and 8-pixel gaps, and widths
    // truncated. Example: three buttons share 243 - 16 - 16 = 211, so each gets 70.
    const Case cases[] = {
        {3, 246, 1, {{11, 227}}},
        {3, 246, 2, {{11, 109}, {128, 109}}},
        {3, 246, 3, {{11, 70}, {89, 70}, {167, 70}}},
        {0, 100, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(layoutButtons(c.left, c.right, c.count), c.expected) << c.count;
}

} // namespace
} // namespace vistel
