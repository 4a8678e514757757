// The dialog list: identity matching, order, placement and the decisions
// of CheckDialogs.
#include <gtest/gtest.h>
#include "dialog_list.h"
#include "fake_platform.h"

namespace tonalis::test {
namespace {

// Builds a zero-filled block holding a copy of the record. Its window and other fields stay zero.
DialogBlock blockFor(const EditorRecord &record, int16_t templateId) {
    DialogBlock block{};
    block.templateId = templateId;
    block.record = record;
    return block;
}

using DialogIdentity = EditorTest;

// The 14-long identities take the channel into account and the 12-long ones do not, as the
// channel-5 checks below show.
TEST_F(DialogIdentity, ControllerAndDrumEditorsIncludeTheChannelEffectEditorsDoNot) {
    EXPECT_EQ(identityLength(kControllerEditor), 14);
    EXPECT_EQ(identityLength(kDrumEditorGs), 14);
    EXPECT_EQ(identityLength(kDrumEditorXg), 14);
    EXPECT_EQ(identityLength(kEffectEditorXg), 12);
    EXPECT_EQ(identityLength(kEffectEditorGs), 12);

    const DialogBlock controller = blockFor(record, kControllerEditor);
    const DialogBlock effects = blockFor(record, kEffectEditorXg);
    EditorRecord other = record;
    other.channel = 5;
    EXPECT_FALSE(sameIdentity(controller, kControllerEditor, other));
    EXPECT_TRUE(sameIdentity(effects, kEffectEditorXg, other));
    // A matching record still fails under another template, so the template is part of the match.
    EXPECT_FALSE(sameIdentity(effects, kEffectEditorGs, other));
    // Fields outside the identity do not count.
    other = record;
    other.caption = "x";
    other.foundIndex = 9;
    other.hideLogo = 1;
    EXPECT_TRUE(sameIdentity(controller, kControllerEditor, other));
    // The unary plus turns each captureless lambda into a plain function pointer, so the braced
    // list has a single element type. Each lambda changes a field that both identities include.
    for (auto change : {+[](EditorRecord &r) { r.standard = 0; }, +[](EditorRecord &r) { r.port = 4; },
                        +[](EditorRecord &r) { r.midiOut = nullptr; }, +[](EditorRecord &r) { r.deviceId = 1; }}) {
        other = record;
        change(other);
        EXPECT_FALSE(sameIdentity(controller, kControllerEditor, other));
        EXPECT_FALSE(sameIdentity(effects, kEffectEditorXg, other));
    }
}

TEST_F(DialogIdentity, ListKeepsTheOpeningOrder) {
    DialogBlock a = blockFor(record, kControllerEditor);
    record.channel = 1;
    DialogBlock b = blockFor(record, kControllerEditor);
    DialogBlock c = blockFor(record, kEffectEditorXg);
    DialogList list;
    EXPECT_EQ(list.last(), nullptr);
    list.append(&a);
    list.append(&b);
    list.append(&c);
    EXPECT_EQ(list.first(), &a);
    EXPECT_EQ(list.last(), &c);
    // With the record on channel 1, find returns b rather than a, because the controller identity
    // includes the channel.
    EXPECT_EQ(list.find(kControllerEditor, record), &b);
    record.channel = 0;
    EXPECT_EQ(list.find(kControllerEditor, record), &a);
    // Block c was built on channel 1 and is still found for channel 0.
    EXPECT_EQ(list.find(kEffectEditorXg, record), &c); // the channel does not matter
    list.remove(&b);
    // Removing the middle block relinks its predecessor to its successor.
    EXPECT_EQ(a.next, &c);
    list.remove(&c);
    EXPECT_EQ(list.last(), &a);
    list.remove(&c); // not in the list: nothing happens
    list.remove(&a);
    EXPECT_EQ(list.first(), nullptr);
}

// The dialog goes at the reference's left and top plus the offset, and must fit the 1024 by 768
// screen; otherwise it is centred. An origin of 705 + 19 = 724 with width 300 ends exactly at 1024
// and fits. At 706 it does not fit, giving (1024 - 300) >> 1 = 362 and (768 - 200) >> 1 = 284. A
// dialog larger than the screen centres at negative coordinates: -76 >> 1 = -38.
TEST(DialogPlacement, BelowAndRightOfTheReferenceOrCentred) {
    struct Case {
        int32_t width, height;
        Rect reference;
        int32_t offset;
        Point expected;
    };
    for (const Case &c : {
             Case{300, 200, {100, 50, 700, 500}, 19, {119, 69}},
             Case{300, 200, {100, 50, 700, 500}, 38, {138, 88}},            // host window: caption + menu
             Case{300, 200, {900, 50, 1200, 250}, 19, {(1024 - 300) >> 1, (768 - 200) >> 1}}, // too far right
             Case{300, 200, {705, 549, 1000, 749}, 19, {724, 568}},          // exactly fits
             Case{300, 200, {706, 549, 1000, 749}, 19, {362, 284}},          // one pixel too wide
             Case{300, 200, {100, 550, 400, 750}, 19, {362, 284}},           // too low
             Case{1100, 900, {0, 0, 10, 10}, 19, {-38, -66}},                // larger than the screen
         }) {
        const Point p = placeDialog(c.width, c.height, c.reference, c.offset, 1024, 768);
        EXPECT_EQ(p.x, c.expected.x) << c.reference.left << "," << c.reference.top;
        EXPECT_EQ(p.y, c.expected.y) << c.reference.left << "," << c.reference.top;
    }
}

// closeRequests counts the close requests made for a dialog against the host's current record. A
// changed output asks both dialogs to close. A lost drum channel adds a second request for the
// drum editor only.
TEST_F(DialogIdentity, CheckDialogsClosesChangedOutputsAndLostDrumChannels) {
    values.drums->drumChannel[9] = 1;
    record.channel = 9;
    const DialogBlock controller = blockFor(record, kControllerEditor);
    const DialogBlock drums = blockFor(record, kDrumEditorXg);
    EditorRecord host = record;
    EXPECT_EQ(closeRequests(controller, host), 0);
    EXPECT_EQ(closeRequests(drums, host), 0);

    host.midiOut = reinterpret_cast<void *>(0x10002);
    EXPECT_EQ(closeRequests(controller, host), 1);
    EXPECT_EQ(closeRequests(drums, host), 1);
    values.drums->drumChannel[9] = 0; // both reasons: two requests
    EXPECT_EQ(closeRequests(drums, host), 2);
    EXPECT_EQ(closeRequests(controller, host), 1);
    host = record;
    EXPECT_EQ(closeRequests(drums, host), 1);
    // Even with both reasons present, a dialog on another port gets no request.
    host.port = 4; // another port's dialogs are left alone
    EXPECT_EQ(closeRequests(drums, host), 0);
    host = record;
    host.standard = TONALIS_GS;
    EXPECT_EQ(closeRequests(controller, host), 1);
    host = record;
    host.deviceId = 7;
    EXPECT_EQ(closeRequests(controller, host), 1);
    // A drum editor whose copy has no drum data is not judged by it.
    DialogBlock noDrums = drums;
    noDrums.record.drumData = nullptr;
    EXPECT_EQ(closeRequests(noDrums, record), 0);
}

} // namespace
} // namespace tonalis::test
