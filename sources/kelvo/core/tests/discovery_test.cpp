/*
 * Tests module discovery and the module table. searchFolders takes the profile key alone when it
 * is set; otherwise it takes the nine registry values and then the host module's folder.
 * initModules looks for .KXM files whose name tag matches, loads them, checks every entry point
 * and the dialog, fills a record per module, calls INIT and the ZFX cleanup, and sorts the table
 * by name. Each test prepares the fake profile, registry and files before calling initModules. The
 * later tests read the table through moduleName, moduleMark, changeRate and freeModules.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "discovery.h"
#include "fake_platform.h"
#include "library.h"

namespace kelvo::test {
namespace {

using SearchTest = KelvoTest;

TEST_F(SearchTest, FoldersComeFromTheProfileElseTheRegistryAndTheHostFolder) {
    struct Case {
        const char *what;
        std::string profile;
        std::map<std::string, std::string> registry;
        std::string hostFile;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"the profile key is the only place", "D:\\FX\\", {{"FxPack1Path", "E:\\ONE\\"}}, "C:\\HOST\\H.EXE",
         {"D:\\FX\\"}},
        {"the profile key is used as written", "C:\\FX", {}, "C:\\HOST\\H.EXE", {"C:\\FX"}},
        {"nothing configured: the host folder only", "", {}, "C:\\HOST\\H.EXE", {"C:\\HOST\\"}},
        {"values 2 and 5, a backslash added to 2", "",
         {{"FxPack2Path", "E:\\TWO"}, {"FxPack5Path", "F:\\FIVE\\"}}, "C:\\HOST\\H.EXE",
         {"E:\\TWO\\", "F:\\FIVE\\", "C:\\HOST\\"}},
        {"values beyond 9 are not read", "", {{"FxPack10Path", "E:\\TEN\\"}}, "C:\\HOST\\H.EXE",
         {"C:\\HOST\\"}},
        {"an empty value names no folder", "", {{"FxPack1Path", ""}}, "C:\\HOST\\H.EXE", {"C:\\HOST\\"}},
        {"the same folder twice", "", {{"FxPack1Path", "E:\\FX"}, {"FxPack3Path", "E:\\FX\\"}}, "C:\\H\\H.EXE",
         {"E:\\FX\\", "E:\\FX\\", "C:\\H\\"}},
        {"a host handle without a file adds nothing", "", {{"FxPack9Path", "G:\\"}}, "", {"G:\\"}},
    };
    // Each case replaces the fake's profile, registry and host file name, so nothing carries over
    // from the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.profile = c.profile;
        fake.registry = c.registry;
        fake.moduleFiles = {{kHostModule, c.hostFile}};
        fake.registryReads.clear();
        // The host folder is the host module's file name cut after its last backslash. An empty
        // file name adds no folder.
        EXPECT_EQ(searchFolders(kHostModule), c.folders);
        const std::vector<std::string> allNine = {"FxPack1Path", "FxPack2Path", "FxPack3Path",
                                                  "FxPack4Path", "FxPack5Path", "FxPack6Path",
                                                  "FxPack7Path", "FxPack8Path", "FxPack9Path"};
        // The registry is read only when the profile key is empty, and then all nine values are
        // read in order, even after some are found.
        EXPECT_EQ(fake.registryReads, c.profile.empty() ? allNine : std::vector<std::string>{});
    }
}

// The profile folder is used as written, so the pattern becomes C:\FX*.KXM and misses
// C:\FX\REVERB4.KXM. The host folder is not searched either, because a profile key is the only
// place looked at.
TEST_F(SearchTest, AProfileFolderWithoutBackslashFindsNothingInsideIt) {
    fake.profile = "C:\\FX";
    fake.addFile("C:\\FX\\", "REVERB4.KXM", 0);
    fake.moduleFiles = {{kHostModule, "C:\\HOST\\H.EXE"}};
    fake.addFile("C:\\HOST\\", "ECHO4.KXM", 1);
    // initModules still returns 1 when no module loads.
    EXPECT_EQ(initModules(arguments()), 1u);
    EXPECT_EQ(fake.patterns, std::vector<std::string>{"C:\\FX*.KXM"});
    EXPECT_EQ(library.count, 0);
    EXPECT_TRUE(events().empty());
}

TEST_F(SearchTest, TheNameTagIsTheCharacterBeforeTheFirstFullStop) {
    struct Case {
        const char *file;
        char tag;
        bool taken;
    };
    for (const Case &c : {Case{"REVERB4.KXM", '4', true}, Case{"REVERB.KXM", '4', false},
                          Case{"4.KXM", '4', true}, Case{".4.KXM", '4', false}, Case{"A4.B.KXM", '4', true},
                          Case{"A.B4.KXM", '4', false}, Case{"NOSTOP", '4', false},
                          Case{"DELAYX.KXM", 'X', true}}) {
        // The tag must be the character directly before the first full stop. ".4.KXM" has no
        // character there, "A.B4.KXM" has a different one, and "NOSTOP" has no full stop at all.
        EXPECT_EQ(nameTagMatches(c.file, c.tag), c.taken) << c.file << " tag " << c.tag;
    }
}

TEST_F(SearchTest, FileNamesAreUpperCasedAndOnlyTheTagsLowByteCounts) {
    fake.profile = "C:\\FX\\";
    fake.addFile("C:\\FX\\", "delay4.kxm", 0);
    fake.addFile("C:\\FX\\", "delay5.kxm", 1);
    // With tag 0 neither file matches, so only the second run, with tag 0x1234, loads anything.
    initModules(arguments(static_cast<char>(0)));
    // Emptying the table lets the second initModules search again; a second call without this
    // searches nothing.
    library = Library{};
    InitArguments tagInHighBits = arguments();
    tagInHighBits.nameTag = 0x1234; // low byte '4'
    initModules(tagInHighBits);
    // The loader is given DELAY4.KXM in upper case, although the file was listed as delay4.kxm.
    EXPECT_EQ(events(), (std::vector<std::string>{"load C:\\FX\\DELAY4.KXM", "A.INIT", "ZFX A"}));
}

TEST_F(SearchTest, AModuleIsLoadedWithItsBlockFilledAndInitialisedOnce) {
    fake.profile = "C:\\FX\\";
    fake.addFile("C:\\FX\\", "GAIN4.KXM", 0);
    fakeModule(0).name = "Gain";
    initModules(arguments());
    ASSERT_EQ(library.count, 1);
    // Loaded, initialised with its own block, then the ZFX window is cleared.
    EXPECT_EQ(events(), (std::vector<std::string>{"load C:\\FX\\GAIN4.KXM", "A.INIT", "ZFX A"}));
    const FXPARAMS &p = params(0);
    // The fake stored the pointer INIT received, which shows INIT got this module's own record.
    EXPECT_EQ(fakeModule(0).params, &p);
    EXPECT_EQ(p.hWndOwner, kOwner);
    EXPECT_EQ(p.wRate, 44100);
    EXPECT_EQ(p.dwParam3, 3u);
    EXPECT_EQ(p.dwParam4, 4u);
    EXPECT_EQ(p.dwParam5, 5u);
    EXPECT_EQ(p.dwParam6, 6u);
    EXPECT_EQ(p.lpfnFileSel, &fileSelStub);
    // The rate, the dwParam values, the file-select stub and reserved1382 are all filled in before
    // INIT runs.
    EXPECT_EQ(p.reserved1382, 0xFFFF);
    EXPECT_STREQ(p.szName, "Gain");
    for (uint32_t t = 0; t < kTracks; ++t) {
        ASSERT_EQ(p.rgbTrackSet[t], kNoSet) << t;
        ASSERT_EQ(p.rgbTrackOrder[t], kNotPlaced) << t;
        ASSERT_EQ(p.rgbTrackStarted[t], 0) << t;
        ASSERT_EQ(p.rgbTrackStatus[t], 0) << t;
    }
    // The fake loader hands out its file entry as the library handle, so hLib can be compared to
    // that entry.
    EXPECT_EQ(library.modules[0]->hLib, &fake.files["C:\\FX\\GAIN4.KXM"]);
}

TEST_F(SearchTest, AFileMissingAnyEntryPointOrTheDialogIsUnloadedUncalled) {
    for (const char *missing : kEntryPointNames) {
        SCOPED_TRACE(missing);
        resetFakeModules();
        library = Library{};
        fake.profile = "C:\\FX\\";
        // Clearing the folders leaves only this round's BAD4.KXM to find.
        fake.folders.clear();
        fake.addFile("C:\\FX\\", "BAD4.KXM", 0).missing = {missing};
        initModules(arguments());
        EXPECT_EQ(library.count, 0);
        // The module is unloaded before INIT is ever called, and recordsHeld of 0 shows that its
        // record was freed too.
        EXPECT_EQ(events(), (std::vector<std::string>{"load C:\\FX\\BAD4.KXM", "unload A"}));
        EXPECT_EQ(fake.recordsHeld, 0);
    }

    resetFakeModules();
    library = Library{};
    fake.folders.clear();
    // The profile from the last loop round still applies. Here every entry point exists but the
    // dialog resource does not.
    fake.addFile("C:\\FX\\", "BAD4.KXM", 0).dialog = false;
    initModules(arguments());
    EXPECT_EQ(library.count, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"load C:\\FX\\BAD4.KXM", "unload A"}));
}

TEST_F(SearchTest, AFileThatDoesNotLoadOrFindsNoMemoryIsSkipped) {
    fake.profile = "C:\\FX\\";
    fake.addFile("C:\\FX\\", "TEXT4.KXM", 0).loads = false;
    fake.addFile("C:\\FX\\", "GOOD4.KXM", 1);
    initModules(arguments());
    EXPECT_EQ(library.count, 1);
    // The file that fails to load is passed over, and the next one goes on to INIT.
    EXPECT_EQ(events(), (std::vector<std::string>{"load C:\\FX\\TEXT4.KXM", "load C:\\FX\\GOOD4.KXM", "B.INIT",
                                                  "ZFX B"}));
    EXPECT_EQ(fake.recordsHeld, 1);

    freeModules();
    events().clear();
    fake.memoryShort = true;
    initModules(arguments());
    // With no memory for a record, nothing is even loaded, so the record is allocated before the
    // library.
    EXPECT_EQ(library.count, 0);
    EXPECT_TRUE(events().empty());
}

TEST_F(SearchTest, SeventyFilesGiveSixtyFourModules) {
    fake.registry = {{"FxPack1Path", "E:\\ONE\\"}};
    fake.moduleFiles = {{kHostModule, "C:\\HOST\\H.EXE"}};
    for (int i = 0; i < 70; ++i)
        fake.addFile(i < 40 ? "E:\\ONE\\" : "C:\\HOST\\", "M" + std::to_string(100 + i) + "4.KXM", i % kFakeModules);
    initModules(arguments());
    EXPECT_EQ(library.count, 64);
    EXPECT_EQ(std::count_if(events().begin(), events().end(),
                            [](const std::string &e) { return e.rfind("load ", 0) == 0; }),
              64);
    // File 63 uses fake slot 63, labelled 'A'+63%26 = 'L' followed by 63/26 = 2, that is "L2".
    // Files 64 to 69 are never loaded.
    EXPECT_EQ(events().back(), "ZFX L2"); // the 64th file, module slot 63
}

TEST_F(SearchTest, TheSameFileThroughTwoFoldersTakesTwoEntries) {
    // Both values end up as E:\FX\, so the folder is searched twice.
    fake.registry = {{"FxPack1Path", "E:\\FX"}, {"FxPack2Path", "E:\\FX\\"}};
    fake.addFile("E:\\FX\\", "ECHO4.KXM", 0);
    fakeModule(0).name = "Echo";
    initModules(arguments());
    ASSERT_EQ(library.count, 2);
    // The same file is loaded twice under one handle, but each entry gets its own record, and INIT
    // fills each name.
    EXPECT_EQ(library.modules[0]->hLib, library.modules[1]->hLib);
    EXPECT_NE(&params(0), &params(1));
    EXPECT_STREQ(params(1).szName, "Echo");
}

TEST_F(SearchTest, ModulesAreSortedByNameIgnoringCase) {
    fake.profile = "C:\\FX\\";
    const char *names[] = {"beta", "Alpha", "gamma"};
    for (int i = 0; i < 3; ++i) {
        fakeModule(i).name = names[i];
        // The files are found in the order beta, Alpha, gamma; moduleName then follows the sorted
        // name order instead.
        fake.addFile("C:\\FX\\", "M" + std::to_string(i) + "4.KXM", i);
    }
    initModules(arguments());
    char name[KELVO_NAME_SIZE];
    EXPECT_STREQ(moduleName(0, name), "Alpha");
    EXPECT_STREQ(moduleName(1, name), "beta");
    EXPECT_STREQ(moduleName(2, name), "gamma");
    EXPECT_EQ(moduleCount(), 3);
}

TEST_F(SearchTest, ASecondInitBeforeFreeSearchesNothing) {
    loadModules({"Alpha"});
    fake.patterns.clear();
    // A second initModules before freeModules returns 1, searches no pattern and keeps the table.
    EXPECT_EQ(initModules(arguments()), 1u);
    EXPECT_TRUE(fake.patterns.empty());
    EXPECT_EQ(library.count, 1);
}

using ModuleTableTest = KelvoTest;

TEST_F(ModuleTableTest, NameAndMarkOfAModuleAndOfNoModule) {
    fakeModule(1).mark[0] = 0xAB;
    fakeModule(1).mark[15] = 0xCD;
    loadModules({"Alpha", "Beta"});
    struct Case {
        uint32_t index;
        const char *name;
        uint8_t first, last;
    };
    // Index 0x10001 reaches module 1, so only its low word counts. Indexes 2, 64 and 0xFFFF name
    // no module and give "XXXXXX" and an all-zero mark.
    for (const Case &c : {Case{1, "Beta", 0xAB, 0xCD}, Case{0x10001, "Beta", 0xAB, 0xCD},
                          Case{2, "XXXXXX", 0, 0}, Case{64, "XXXXXX", 0, 0}, Case{0xFFFF, "XXXXXX", 0, 0}}) {
        SCOPED_TRACE(c.index);
        char name[KELVO_NAME_SIZE];
        EXPECT_EQ(moduleName(c.index, name), name);
        EXPECT_STREQ(name, c.name);
        uint8_t mark[KELVO_MARK_SIZE];
        // The 0x55 fill shows that every mark byte is written, including the 14 zero bytes in the
        // middle.
        std::memset(mark, 0x55, sizeof mark);
        moduleMark(c.index, mark);
        EXPECT_EQ(mark[0], c.first);
        EXPECT_EQ(mark[15], c.last);
        EXPECT_EQ(std::count(mark + 1, mark + 15, 0), 14);
    }
}

TEST_F(ModuleTableTest, ANameWithoutItsZeroIsCopiedAsTwentyFourBytes) {
    loadModules({"Alpha"});
    std::memset(params(0).szName, 'N', KELVO_NAME_SIZE); // the module forgot the zero
    char dest[40];
    std::memset(dest, 0x7F, sizeof dest);
    moduleName(0, dest);
    // The 24 bytes written are 23 copies of 'N' and a zero, and dest[24] keeps its fill.
    EXPECT_EQ(std::string(dest), std::string(23, 'N'));
    EXPECT_EQ(dest[24], 0x7F);
}

TEST_F(ModuleTableTest, ChangeRateStoresSixteenBitsAndCallsEachFreqOnce) {
    loadModules({"Alpha", "Beta"});
    changeRate(48000);
    EXPECT_EQ(events(), (std::vector<std::string>{"A.FREQ 48000", "B.FREQ 48000"}));
    events().clear();
    changeRate(70000);
    // 70000 becomes 4464 (70000 - 65536), and every module's FREQ sees that stored value once.
    EXPECT_EQ(events(), (std::vector<std::string>{"A.FREQ 4464", "B.FREQ 4464"}));
    EXPECT_EQ(params(1).wRate, 4464);
}

TEST_F(ModuleTableTest, FreeUnloadsWithoutCallingAndEmptiesTheTable) {
    loadModules({"Alpha", "Beta"});
    fakeModule(0).name = "Again";
    freeModules();
    // Only unloads are logged, so freeModules calls no module entry point.
    EXPECT_EQ(events(), (std::vector<std::string>{"unload A", "unload B"}));
    EXPECT_EQ(fake.recordsHeld, 0);
    EXPECT_EQ(moduleCount(), 0);
    char name[KELVO_NAME_SIZE];
    EXPECT_STREQ(moduleName(0, name), "XXXXXX");

    // The host may start again.
    events().clear();
    // The fake files are still present, so a new init loads both modules again. "Again" shows that
    // INIT ran and filled the name once more.
    initModules(arguments());
    EXPECT_EQ(moduleCount(), 2);
    EXPECT_STREQ(moduleName(0, name), "Again");
}

} // namespace
} // namespace kelvo::test
