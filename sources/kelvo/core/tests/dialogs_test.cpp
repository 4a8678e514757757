/*
 * Checks the dialog, preset and persistence calls and the file-select dialog against the fake
 * platform and fake modules. The fixture loads Alpha and Beta, connects track 3 to Alpha's set 2
 * and to the set Beta's lock hands out, and then clears the log, so each test sees only its own
 * module calls. The file-select tests read the FileRequest records that the fake platform keeps.
 */
#include <gtest/gtest.h>
#include <string>
#include "dialogs.h"
#include "fake_platform.h"
#include "file_select.h"
#include "routing.h"

namespace kelvo::test {
namespace {

using Events = std::vector<std::string>;

class DialogsTest : public KelvoTest {
protected:
    DialogsTest() {
        loadModules({"Alpha", "Beta"});
        connectToSet(3, 0, 2);
        // The preset test expects module 1 to offer no preset window after this file entry loses
        // KELVOPSTOPEN.
        fake.files["C:\\FX\\M1014.KXM"].missing = {"KELVOPSTOPEN"};
        connect(3, 1);
        // Setup logged LOCK and RESET calls, which the expectations below must not see.
        events().clear();
    }
};

TEST_F(DialogsTest, OpenDialogSetsTrackAndTitleForTheTracksSet) {
    openDialog(3, 0, "Echo - track 3");
    EXPECT_EQ(events(), (Events{"A.DLGOPEN 2 track 3 \"Echo - track 3\""}));
    // The fake records hWndOwner while its DLGOPEN runs, so this shows the owner the module saw
    // during the call.
    EXPECT_EQ(fakeModule(0).ownerAtDialog, kOwner);
    events().clear();
    closeDialog(3, 0);
    EXPECT_EQ(events(), (Events{"A.DLGCLOSE 2"}));
}

TEST_F(DialogsTest, OpenDialogParentLendsTheOwnerForOneCall) {
    const auto parent = reinterpret_cast<void *>(0x9999);
    openDialogParent(parent, 3, 0, "T");
    EXPECT_EQ(fakeModule(0).ownerAtDialog, parent);
    // After the call, the record holds the library's own owner again.
    EXPECT_EQ(params(0).hWndOwner, kOwner);
    EXPECT_EQ(events(), (Events{"A.DLGOPEN 2 track 3 \"T\""}));
}

TEST_F(DialogsTest, ALongTitleIsCutToTwentyThreeCharacters) {
    openDialog(3, 0, "A title much longer than the field");
    EXPECT_STREQ(params(0).szTitle, "A title much longer tha");
    // The file name field is emptied as well.
    EXPECT_EQ(params(0).szFile[0], '\0');
}

// Track 4 has no set, module 2 does not exist with two modules loaded, and track 256 is rejected
// by trackOf. A wTrack of 77 shows whether anything was written to the record.
TEST_F(DialogsTest, DialogCallsForAnUnconnectedTrackOrNoModuleCallNothing) {
    params(0).wTrack = 77;
    for (const auto &[track, module] : {std::pair{4u, 0u}, std::pair{3u, 2u}, std::pair{256u, 0u}}) {
        openDialog(track, module, "x");
        openDialogParent(nullptr, track, module, "x");
        closeDialog(track, module);
        openPreset(track, module);
    }
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(params(0).wTrack, 77);
    EXPECT_EQ(params(0).hWndOwner, kOwner);
}

TEST_F(DialogsTest, PresetWindowOnlyForModulesThatOfferIt) {
    params(1).wTrack = 77;
    openPreset(3, 1);
    EXPECT_TRUE(events().empty());
    // No call was made, so wTrack kept its marker value.
    EXPECT_EQ(params(1).wTrack, 77); // untouched
    params(0).szTitle[0] = 'Q';
    openPreset(3, 0);
    EXPECT_EQ(events(), (Events{"A.PSTOPEN 2 track 3"}));
    EXPECT_EQ(params(0).szTitle[0], 'Q'); // the title is not touched
}

TEST_F(DialogsTest, PersistenceGoesToTheModuleWithFileAndValue) {
    struct Case {
        Persistence what;
        const char *entry;
    };
    for (const Case c : {Case{Persistence::Save, "SAVE"}, Case{Persistence::Load, "LOAD"},
                         Case{Persistence::SaveRiff, "SAVERIFF"}, Case{Persistence::LoadRiff, "LOADRIFF"}}) {
        SCOPED_TRACE(c.entry);
        events().clear();
        // 0xCAFE reaches the module as 51966. The call returns 0 whether or not a module exists.
        EXPECT_EQ(persist(c.what, 1, "C:\\SONG\\FX.DAT", 0xCAFE), 0u);
        EXPECT_EQ(events(), (Events{std::string("B.") + c.entry + " \"C:\\SONG\\FX.DAT\" 51966"}));
        events().clear();
        EXPECT_EQ(persist(c.what, 2, "C:\\X", 1), 0u); // no module
        EXPECT_TRUE(events().empty());
    }
}

// A name of 255 characters plus its terminator is handed on. A name of 256 characters makes no
// module call.
TEST_F(DialogsTest, AFileNameThatDoesNotFitIsNotHandedOn) {
    const std::string longest(255, 'f');
    persist(Persistence::Save, 0, longest.c_str(), 0);
    EXPECT_EQ(events().size(), 1u);
    events().clear();
    const std::string tooLong(256, 'f');
    EXPECT_EQ(persist(Persistence::Save, 0, tooLong.c_str(), 0), 0u);
    EXPECT_TRUE(events().empty());
}

using FileSelectTest = KelvoTest;

TEST_F(FileSelectTest, TheRequestCarriesTheFlagsForOpenAndSave) {
    library.instance = reinterpret_cast<void *>(0x10000000);
    const auto owner = reinterpret_cast<void *>(0x4242);
    const char filter[] = "Settings\0*.SET\0";
    struct Case {
        uint32_t save;
        uint32_t flags;
    };
    // Open and save requests carry different flags, and any nonzero save argument, such as 0x100,
    // counts as a save.
    for (const Case c : {Case{0, 0x1800}, Case{1, 0x0802}, Case{0x100, 0x0802}}) {
        SCOPED_TRACE(c.save);
        char file[260] = "proposed.set";
        fake.requests.clear();
        fake.requestWasSave.clear();
        // The size argument 0x10104 appears in the request as 0x104. The call returns 0 because
        // the fake chooses no file here.
        EXPECT_EQ(fileSel(owner, c.save, "Load settings", filter, file, 0x10104), 0u);
        ASSERT_EQ(fake.requests.size(), 1u);
        const FileRequest &r = fake.requests[0];
        EXPECT_EQ(fake.requestWasSave[0], c.save != 0);
        EXPECT_EQ(r.owner, owner);
        EXPECT_EQ(r.instance, library.instance);
        EXPECT_EQ(r.filter, filter);
        EXPECT_EQ(r.filterIndex, 1u);
        EXPECT_EQ(r.file, file);
        EXPECT_EQ(r.maxFile, 0x104u);
        EXPECT_STREQ(r.title, "Load settings");
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(file[0], '\0'); // no proposed name
    }
}

TEST_F(FileSelectTest, TheChosenFileIsReturnedAndTheFocusGivenBack) {
    fake.focus = reinterpret_cast<void *>(0x55);
    fake.chosenFile = "C:\\SONG\\ECHO.SET";
    char file[260];
    EXPECT_EQ(fileSel(nullptr, 1, "Save", "", file, sizeof file), 1u);
    EXPECT_STREQ(file, "C:\\SONG\\ECHO.SET");
    // The focus taken before the dialog is given back exactly once.
    EXPECT_EQ(fake.focusSet, std::vector<void *>{fake.focus});
}

TEST_F(FileSelectTest, NoDialogWithoutRoomForAName) {
    char file[4] = "abc";
    // A null buffer, or a size whose low word is zero (0x10000), opens no dialog and leaves the
    // buffer as it was.
    EXPECT_EQ(fileSel(nullptr, 0, "t", "", nullptr, 260), 0u);
    EXPECT_EQ(fileSel(nullptr, 0, "t", "", file, 0x10000), 0u);
    EXPECT_STREQ(file, "abc");
    EXPECT_TRUE(fake.requests.empty());
}

} // namespace
} // namespace kelvo::test
