// GMGSXGEntry: the bitmap rule, status, mode dispatch and the dialog modes.
#include <gtest/gtest.h>
#include <cstring>
#include "entry.h"
#include "fake_platform.h"
#include "library_state.h"

namespace tonalis::test {
namespace {

// call passes the fixture's record to the entry point. openDialog builds a block whose window
// handle the fake platform records when it raises or posts.
class Entry : public EditorTest {
protected:
    void call(uint32_t mode) { gmgsxgEntry(&record, mode); }
    DialogBlock openDialog(int16_t templateId, void *window) {
        DialogBlock block{};
        block.templateId = templateId;
        block.window = window;
        block.record = record;
        return block;
    }
    // These handles are only compared, never dereferenced.
    static inline void *const kFirst = reinterpret_cast<void *>(0x100);
    static inline void *const kSecond = reinterpret_cast<void *>(0x200);
};

TEST_F(Entry, WithoutBitmapsNothingHappensAndStatusIsUntouched) {
    fake.bitmapsLoad = false;
    // The status is preset before every mode, so that a write in any single mode would show.
    for (uint32_t mode = 0; mode <= 16; ++mode) {
        record.status = 0xBEEF;
        call(mode);
        EXPECT_EQ(record.status, 0xBEEF) << mode;
    }
    // Only the two opening modes say so, with "Not Enough Memory !".
    EXPECT_EQ(fake.boxes, (std::vector<uint32_t>{467, 467}));
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_TRUE(fake.created.empty());
}

TEST_F(Entry, EveryCallSetsStatusAndModesWithoutWorkChangeNothingElse) {
    // 0x10008 has 8 in its low half. Zeroing the saved status before the memcmp makes the byte
    // compare cover every other field.
    for (uint32_t mode : {8u, 16u, 65535u, 0x10000u + 8}) {
        EditorRecord before = record;
        record.status = 0xBEEF;
        call(mode);
        EXPECT_EQ(record.status, 0);
        before.status = 0;
        EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0) << mode;
    }
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(Entry, ModeIsTheLowSixteenBits) {
    record.arg1 = 0x4100;
    record.arg2 = 1;
    // The high bits are discarded, and the lookup still sets foundIndex from arg1 and arg2.
    call(0x7FFF0000u | TONALIS_MODE_FIND_EFFECT_TYPE);
    EXPECT_EQ(record.foundIndex, 1);
}

// Each mode is checked through one visible result, so the values set before each call matter. The
// sent list is cleared before the effect send, so the size of 1 counts only that call.
TEST_F(Entry, ModesReachTheirOperations) {
    call(TONALIS_MODE_RESET_DEFAULTS);
    EXPECT_EQ(values.rows[1][0], 40);
    EXPECT_TRUE(fake.sent.empty());
    call(TONALIS_MODE_SEND_ALL);
    EXPECT_EQ(fake.sysEx().front(), bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    record.arg1 = 14;
    values.rows[14][0] = 1;
    call(TONALIS_MODE_BUILD_CONTROLLER);
    EXPECT_EQ(record.outData.message[0], 0x4041B0u);
    record.arg1 = -1;
    record.arg2 = 0;
    call(TONALIS_MODE_BUILD_EFFECT);
    EXPECT_EQ(record.outLength[0], 10);
    record.arg1 = 0;
    record.arg2 = 36;
    call(TONALIS_MODE_BUILD_DRUM);
    EXPECT_EQ(record.outCount, 0);
    fake.sent.clear();
    record.arg1 = -1;
    record.arg2 = 1;
    call(TONALIS_MODE_SEND_EFFECT);
    EXPECT_EQ(fake.sysEx().size(), 1u);
    values.effects.typeParameter[0][0] = 1;
    record.arg2 = 0;
    call(TONALIS_MODE_APPLY_TYPE_DEFAULTS);
    EXPECT_EQ(values.effects.typeParameter[0][0], 18);
    record.settingsPath = nullptr;
    call(TONALIS_MODE_SAVE_SETTINGS);
    EXPECT_EQ(record.status, TONALIS_STATUS_NO_SETTINGS_PATH);
    call(TONALIS_MODE_LOAD_SETTINGS);
    EXPECT_EQ(record.status, TONALIS_STATUS_NO_SETTINGS_PATH);
}

TEST_F(Entry, OpeningCreatesOrRaises) {
    // Opening the controller editor resets the pending effect block to 0. With no dialogs listed,
    // each open creates a dialog, and the template follows the record's standard.
    state().pendingEffectBlock = 2;
    call(TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    EXPECT_EQ(state().pendingEffectBlock, 0);
    record.standard = TONALIS_GS;
    call(TONALIS_MODE_OPEN_EFFECT_EDITOR);
    record.standard = TONALIS_XG;
    call(TONALIS_MODE_OPEN_EFFECT_EDITOR);
    EXPECT_EQ(fake.created, (std::vector<int16_t>{kControllerEditor, kEffectEditorGs, kEffectEditorXg}));

    DialogBlock controller = openDialog(kControllerEditor, kFirst);
    DialogBlock effects = openDialog(kEffectEditorXg, kSecond);
    state().dialogs.append(&controller);
    state().dialogs.append(&effects);
    fake.created.clear();
    // With matching blocks in the list, opening raises their windows. The last controller open is
    // on channel 4 while the listed one is on channel 0, so it creates a new dialog instead.
    call(TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    record.channel = 4; // the effect editor serves every channel
    call(TONALIS_MODE_OPEN_EFFECT_EDITOR);
    call(TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    EXPECT_EQ(fake.raised, (std::vector<void *>{kFirst, kSecond}));
    EXPECT_EQ(fake.created, (std::vector<int16_t>{kControllerEditor}));
}

TEST_F(Entry, CheckAndRefreshPostToTheDialogsOfThePort) {
    values.drums->drumChannel[9] = 1;
    record.channel = 9;
    DialogBlock drums = openDialog(kDrumEditorXg, kFirst);
    record.port = 4;
    DialogBlock elsewhere = openDialog(kControllerEditor, kSecond);
    state().dialogs.append(&drums);
    state().dialogs.append(&elsewhere);
    record.port = 3;

    // Only the port-3 drum dialog is posted to; the port-4 dialog is skipped.
    call(TONALIS_MODE_REFRESH_DIALOGS);
    EXPECT_EQ(fake.posted, (std::vector<Posted>{{kFirst, TONALIS_REFRESH_MESSAGE}}));
    fake.posted.clear();
    call(TONALIS_MODE_CHECK_DIALOGS);
    EXPECT_TRUE(fake.posted.empty());
    values.drums->drumChannel[9] = 0;
    record.midiOut = nullptr;
    // A lost drum channel and a changed output each post a close, so the same window gets two.
    call(TONALIS_MODE_CHECK_DIALOGS);
    EXPECT_EQ(fake.posted, (std::vector<Posted>{{kFirst, kWmClose}, {kFirst, kWmClose}}));
}

TEST_F(Entry, NullRecordIsIgnored) {
    gmgsxgEntry(nullptr, TONALIS_MODE_OPEN_CONTROLLER_EDITOR);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(fake.created.empty());
    EXPECT_TRUE(fake.boxes.empty());
}

} // namespace
} // namespace tonalis::test
