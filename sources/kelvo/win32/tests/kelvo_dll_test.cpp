// Loads kelvo.dll as a host does, with probe modules in folders of their own
// named through the test prefix's real win.ini and registry.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include "kelvo.h"
#include "probe/probe_report.h"
#include "test_support.h"

namespace {

using Events = std::vector<std::string>;

// What the probe modules reported, and how they are to answer.
struct ProbeLog {
    // One string per probe call, in call order: "stem.ENTRY", then the first argument unless the
    // entry is INIT, then the second for FX, DLGOPEN and PSTOPEN; for example "B4.FX 0 200".
    Events events;
    // Keyed by file stem ("BETA4"); at INIT the mapped name is copied over the name the probe
    // wrote into szName, at most KELVO_NAME_SIZE - 1 characters.
    std::map<std::string, std::string> names; // stem -> module name to take
    // A copy of each probe's block taken at INIT, so later changes by kelvo.dll do not show in it.
    std::map<std::string, FXPARAMS> blockAtInit;
    // The live block each probe was given, for checking what kelvo.dll wrote into it after INIT.
    std::map<std::string, FXPARAMS *> blocks;
    // hWndOwner as the block held it while DLGOPEN ran, since the test reads the block again only
    // after the call returns.
    KELVO_HWND ownerAtDialog = nullptr;
};
// Global because the exported report function has no context argument; each fixture's SetUp and
// several tests reset it.
ProbeLog probes;

} // namespace

// Exported by the test program so that probes loaded by kelvo.dll find it through their process's
// main module; the result pointer is left alone, so every probe returns its own result.
extern "C" __declspec(dllexport) void kelvoProbeReport(const char *stem, const char *entry, uint32_t first,
                                                       uint32_t second, FXPARAMS *params, uint32_t *) {
    const std::string name = entry;
    std::string event = std::string(stem) + "." + name;
    if (name != "INIT")
        event += " " + std::to_string(first);
    if (name == "FX" || name == "DLGOPEN" || name == "PSTOPEN")
        event += " " + std::to_string(second);
    probes.events.push_back(event);
    // The copy is taken before any renaming, so blockAtInit shows the name the probe itself wrote.
    if (name == "INIT") {
        probes.blockAtInit[stem] = *params;
        probes.blocks[stem] = params;
        const auto renamed = probes.names.find(stem);
        if (renamed != probes.names.end())
            std::strncpy(params->szName, renamed->second.c_str(), KELVO_NAME_SIZE - 1);
    }
    if (name == "DLGOPEN")
        probes.ownerAtDialog = params->hWndOwner;
}

namespace {

// The built probe, copied under each file name a test needs, so that every copy reports its own
// stem.
constexpr char kProbe[] = "kelvo_probe.dll";

// Members are destroyed in reverse order: kelvo first (kelvoFree, then unload), then the temp
// folder, then places restores the search settings, so loaded modules are gone before their files
// are deleted.
class KelvoDll : public ::testing::Test {
protected:
    void SetUp() override {
        // kelvo is loaded when the fixture is built, before any test sets the search places; only
        // kelvoInit is expected to see them.
        ASSERT_NE(kelvo.module(), nullptr);
        probes = ProbeLog{};
    }
    // kelvoInit with the host handle of a DLL in the folder `hostFolder`
    // (whose modules are then the last search place) and tag '4'.
    uint16_t init(const std::string &hostFolder = "", KELVO_HWND owner = nullptr) {
        // HOST.DLL is another copy of the probe; kelvo.dll gets only its handle, and the test
        // expectations treat that handle's folder as the last place searched.
        HMODULE host = hostModule(hostFolder.empty() ? temp.folder("host") : hostFolder);
        EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoInit)(host, owner, 3, 4, 5, 6, '4'), 1u);
        return KELVO_EXPORT(kelvo, kelvoGetNumber)();
    }
    // The file is copied only once per folder, but each call loads it again, so TearDown frees one
    // reference per call.
    HMODULE hostModule(const std::string &folder) {
        if (GetFileAttributesA((folder + "HOST.DLL").c_str()) == INVALID_FILE_ATTRIBUTES)
            copyModule(kProbe, folder, "HOST.DLL");
        hosts.push_back(LoadLibraryA((folder + "HOST.DLL").c_str()));
        return hosts.back();
    }
    // Returns what kelvoGetName returns, which for an index past the modules is "XXXXXX" (see the
    // sorting test).
    std::string nameOf(uint32_t module) {
        char name[KELVO_NAME_SIZE];
        return KELVO_EXPORT(kelvo, kelvoGetName)(module, name);
    }
    void TearDown() override {
        for (HMODULE host : hosts)
            FreeLibrary(host);
    }

    SearchPlaces places;
    TempFolder temp;
    std::vector<HMODULE> hosts;
    KelvoLibrary kelvo;
};

TEST_F(KelvoDll, ExportsEveryEntryOfTheInterface) {
    for (const char *name :
         {"kelvoInit", "kelvoFree", "kelvoGetNumber", "kelvoGetName", "kelvoGetMark", "kelvoChangeRate",
          "kelvoFileSel", "kelvoConnect", "kelvoConnectToSet", "kelvoDisconnect", "kelvoIsTrackConnected",
          "kelvoGetSet", "kelvoGetConnect", "kelvoSetConnect", "kelvoGetOrder", "kelvoSetOrder",
          "kelvoGetTrackOrder", "kelvoSetTrackOrder", "kelvoGetTrackStatus", "kelvoSetTrackStatus",
          "kelvoBegProcess", "kelvoProcessBuf", "kelvoEndProcess", "kelvoIsTrackProcessed",
          "kelvoIsTrackProcessSilence", "kelvoOpenDialog", "kelvoOpenDialogParent", "kelvoCloseDialog",
          "kelvoOpenPreset", "kelvoSave", "kelvoLoad", "kelvoSaveRiff", "kelvoLoadRiff"}) {
        EXPECT_NE(GetProcAddress(kelvo.module(), name), nullptr) << name;
    }
}

// The cases show that a profile folder replaces every other place, including the host folder, and
// must end in a backslash; registry folders are taken by index and work with or without one; the
// host folder comes last; a folder named twice is searched twice.
TEST_F(KelvoDll, SearchOrderOfProfileRegistryAndHostFolder) {
    const std::string one = temp.folder("one"), two = temp.folder("two"), five = temp.folder("five"),
                      host = temp.folder("host");
    copyModule(kProbe, one, "ONE4.KXM");
    copyModule(kProbe, two, "TWO4.KXM");
    copyModule(kProbe, five, "FIVE4.KXM");
    copyModule(kProbe, host, "HOST4.KXM");
    // The "one" folder without its trailing backslash.
    const std::string bare = one.substr(0, one.size() - 1);
    struct Case {
        const char *what;
        std::string profile;
        std::map<int, std::string> registry;
        Events initialised;
    };
    const Case cases[] = {
        {"the profile folder only", one, {{2, two}}, {"ONE4.INIT"}},
        {"a profile folder without its backslash finds nothing inside", bare, {{2, two}}, {}},
        {"nothing configured: the host folder", "", {}, {"HOST4.INIT"}},
        {"registry values 2 and 5, then the host folder", "",
         {{5, five.substr(0, five.size() - 1)}, {2, two}}, {"TWO4.INIT", "FIVE4.INIT", "HOST4.INIT"}},
        {"the same folder twice", "", {{1, two}, {3, two.substr(0, two.size() - 1)}},
         {"TWO4.INIT", "TWO4.INIT", "HOST4.INIT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A SearchPlaces inside the fixture's own, so each case begins from the cleared state and
        // its writes are undone at the end of the iteration.
        SearchPlaces local;
        if (!c.profile.empty())
            local.setProfile(c.profile);
        for (const auto &[index, folder] : c.registry)
            local.setRegistry(index, folder);
        probes = ProbeLog{};
        // A fresh load for each case, because one library keeps its modules from the first
        // kelvoInit; it is freed before local restores the settings.
        KelvoLibrary fresh;
        ASSERT_EQ(KELVO_EXPORT(fresh, kelvoInit)(hostModule(host), nullptr, 0, 0, 0, 0, '4'), 1u);
        EXPECT_EQ(KELVO_EXPORT(fresh, kelvoGetNumber)(), c.initialised.size());
        EXPECT_EQ(probes.events, c.initialised);
    }
}

// Files P100 to P169: only 64 get INIT, so the table stops at 64 modules and the rest are never
// initialised.
TEST_F(KelvoDll, SeventyFilesGiveSixtyFourModules) {
    const std::string many = temp.folder("many");
    for (int i = 0; i < 70; ++i)
        copyModule(kProbe, many, "P" + std::to_string(100 + i) + "4.KXM");
    places.setProfile(many);
    EXPECT_EQ(init(), 64);
    EXPECT_EQ(probes.events.size(), 64u);
}

// Neither the probe variants without KELVOSET or without a dialog resource nor the text and empty
// files become modules, and the rejected libraries must also be unloaded.
TEST_F(KelvoDll, FilesThatBreakTheContractAreNeverCalled) {
    const std::string folder = temp.folder("fx");
    copyModule("kelvo_probe_noset.dll", folder, "NOSET4.KXM");
    copyModule("kelvo_probe_nodialog.dll", folder, "NODLG4.KXM");
    copyModule(kProbe, folder, "GOOD4.KXM");
    writeTextFile(folder + "TEXT4.KXM", "not a library");
    writeTextFile(folder + "EMPTY4.KXM", "");
    places.setProfile(folder);
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(probes.events, Events{"GOOD4.INIT"});
    EXPECT_EQ(nameOf(0), "GOOD4");
    for (const char *rejected : {"NOSET4.KXM", "NODLG4.KXM"})
        EXPECT_EQ(GetModuleHandleA((folder + rejected).c_str()), nullptr) << rejected << " was left loaded";
}

TEST_F(KelvoDll, ModulesAreSortedByNameIgnoringCase) {
    const std::string folder = temp.folder("fx");
    // The names come back in mixed case at INIT, so the order Alpha, beta, gamma holds only if the
    // sort ignores case, whatever order the files were copied in.
    probes.names = {{"BETA4", "beta"}, {"ALPHA4", "Alpha"}, {"GAMMA4", "gamma"}};
    for (const char *file : {"BETA4.KXM", "GAMMA4.KXM", "ALPHA4.KXM"})
        copyModule(kProbe, folder, file);
    places.setProfile(folder);
    ASSERT_EQ(init(), 3);
    EXPECT_EQ(nameOf(0), "Alpha");
    EXPECT_EQ(nameOf(1), "beta");
    EXPECT_EQ(nameOf(2), "gamma");
    EXPECT_EQ(nameOf(3), "XXXXXX");
    uint8_t mark[KELVO_MARK_SIZE];
    // 0x55 first, so the all-zero check proves kelvoGetMark wrote zeros for index 3, which is past
    // the three modules.
    std::memset(mark, 0x55, sizeof mark);
    KELVO_EXPORT(kelvo, kelvoGetMark)(3, mark);
    EXPECT_EQ(std::count(mark, mark + KELVO_MARK_SIZE, 0), KELVO_MARK_SIZE);
}

// 44100 is the rate the block holds before any kelvoChangeRate, and 0xFF in every track byte marks
// no set and no order.
TEST_F(KelvoDll, TheBlockIsFilledBeforeInitAndTheInitWindowIsGone) {
    const std::string folder = temp.folder("fx");
    copyModule(kProbe, folder, "ONE4.KXM");
    places.setProfile(folder);
    HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(init("", owner), 1);
    const FXPARAMS &block = probes.blockAtInit["ONE4"];
    EXPECT_EQ(block.hWndOwner, owner);
    EXPECT_EQ(block.wRate, 44100);
    EXPECT_EQ(block.dwParam3, 3u);
    EXPECT_EQ(block.dwParam4, 4u);
    EXPECT_EQ(block.dwParam5, 5u);
    EXPECT_EQ(block.dwParam6, 6u);
    EXPECT_EQ(reinterpret_cast<void *>(block.lpfnFileSel),
              reinterpret_cast<void *>(GetProcAddress(kelvo.module(), "kelvoFileSel")));
    EXPECT_EQ(block.reserved1382, 0xFFFF);
    EXPECT_EQ(std::count(block.rgbTrackSet, block.rgbTrackSet + KELVO_TRACKS, 0xFF), KELVO_TRACKS);
    EXPECT_EQ(std::count(block.rgbTrackOrder, block.rgbTrackOrder + KELVO_TRACKS, 0xFF), KELVO_TRACKS);
    // The probe made a "ZFX" window while it initialised: destroyed, class gone.
    EXPECT_EQ(FindWindowA("ZFX", nullptr), nullptr);
    WNDCLASSA info;
    // The class was registered with the probe's own instance, so it is looked up on that module's
    // handle.
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA((folder + "ONE4.KXM").c_str()), "ZFX", &info));
    DestroyWindow(owner);
}

// Each call reaches the modules in index order; 70000 arrives as 4464, which is 70000 - 65536, so
// only the low 16 bits of the rate reach wRate.
TEST_F(KelvoDll, ChangeRateReachesEveryModule) {
    const std::string folder = temp.folder("fx");
    copyModule(kProbe, folder, "A4.KXM");
    copyModule(kProbe, folder, "B4.KXM");
    places.setProfile(folder);
    ASSERT_EQ(init(), 2);
    probes.events.clear();
    KELVO_EXPORT(kelvo, kelvoChangeRate)(48000);
    KELVO_EXPORT(kelvo, kelvoChangeRate)(70000);
    EXPECT_EQ(probes.events, (Events{"A4.FREQ 48000", "B4.FREQ 48000", "A4.FREQ 4464", "B4.FREQ 4464"}));
}

// A is the full probe and B the variant without KELVOPSTOPEN; the INIT events are cleared so each
// test sees only its own calls.
class ProbedTrack : public KelvoDll {
protected:
    void SetUp() override {
        KelvoDll::SetUp();
        const std::string folder = temp.folder("fx");
        copyModule(kProbe, folder, "A4.KXM");
        copyModule("kelvo_probe_nopreset.dll", folder, "B4.KXM");
        places.setProfile(folder);
        ASSERT_EQ(init(), 2);
        probes.events.clear();
    }
};

// Trace: to give track 3 set 2 of A, kelvo.dll locks sets 0, 1 and 2, then resets 0 and 1; B's
// first lock gives set 0. Positions {1, 0} put B first, and only the FX calls follow them (B, then
// A) while START and STOP go in module order. The FX length is 200 bytes, the size of 100 samples;
// track 4 was never begun, so it gets no FX call. Disconnecting resets set 2 and closes its
// dialog.
TEST_F(ProbedTrack, ATrackRunsThroughItsChainInPositionOrder) {
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoConnectToSet)(3, 0, 2), 2);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoConnect)(3, 1), 0);
    const uint8_t positions[] = {1, 0};
    KELVO_EXPORT(kelvo, kelvoSetTrackOrder)(3, positions);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoBegProcess)(3), 1u);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoIsTrackProcessed)(3), 1u);
    int16_t buffer[100] = {};
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoProcessBuf)(3, buffer, sizeof buffer, 0, 0), 1u);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoProcessBuf)(4, buffer, sizeof buffer, 0, 0), 0u);
    KELVO_EXPORT(kelvo, kelvoEndProcess)(3);
    KELVO_EXPORT(kelvo, kelvoDisconnect)(3, 0);
    EXPECT_EQ(probes.events, (Events{"A4.LOCK 0", "A4.LOCK 1", "A4.LOCK 2", "A4.RESET 0", "A4.RESET 1", "B4.LOCK 0",
                                     "A4.START 2", "B4.START 0", "B4.FX 0 200", "A4.FX 2 200", "A4.STOP 2",
                                     "B4.STOP 0", "A4.RESET 2", "A4.DLGCLOSE 2"}));
    uint8_t routing[4];
    KELVO_EXPORT(kelvo, kelvoGetConnect)(0, routing, 4);
    EXPECT_EQ(std::vector<uint8_t>(routing, routing + 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Only A gets DLGOPEN and PSTOPEN; B gets no PSTOPEN because it has none, track 10 reaches no
// module, and B's wTrack stays 0, so opening A's dialog wrote nothing into B's block.
TEST_F(ProbedTrack, DialogsAndPresetsReachTheConnectedSet) {
    KELVO_EXPORT(kelvo, kelvoConnect)(9, 0);
    KELVO_EXPORT(kelvo, kelvoConnect)(9, 1);
    probes.events.clear();
    HWND parent = CreateWindowA("STATIC", "parent", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    KELVO_EXPORT(kelvo, kelvoOpenDialogParent)(parent, 9, 0, "Probe on track 9");
    // While DLGOPEN runs, the parent given to kelvoOpenDialogParent is in the block, and wTrack is
    // 9.
    EXPECT_EQ(probes.ownerAtDialog, parent);
    const FXPARAMS &a = *probes.blocks["A4"];
    EXPECT_EQ(a.hWndOwner, nullptr); // the owner given to kelvoInit is back
    EXPECT_STREQ(a.szTitle, "Probe on track 9");
    KELVO_EXPORT(kelvo, kelvoOpenPreset)(9, 0, 0);
    KELVO_EXPORT(kelvo, kelvoOpenPreset)(9, 1, 0); // B has no preset window
    KELVO_EXPORT(kelvo, kelvoOpenDialog)(10, 0, "not connected");
    KELVO_EXPORT(kelvo, kelvoCloseDialog)(9, 0);
    EXPECT_EQ(probes.events, (Events{"A4.DLGOPEN 0 9", "A4.PSTOPEN 0 9", "A4.DLGCLOSE 0"}));
    EXPECT_EQ(probes.blocks["B4"]->wTrack, 0);
    DestroyWindow(parent);
}

// The first argument picks the module: 1 is B and 0 is A; there is no module 2, so that call
// reaches no module, and each call here returns 0.
TEST_F(ProbedTrack, PersistenceHandsTheModuleItsFileAndValue) {
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoSave)(1, "C:\\SONGS\\FX.DAT", 7), 0u);
    EXPECT_STREQ(probes.blocks["B4"]->szFile, "C:\\SONGS\\FX.DAT");
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoLoadRiff)(0, "C:\\SONGS\\FX.RIF", 8), 0u);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoSave)(2, "C:\\NONE", 9), 0u);
    EXPECT_EQ(probes.events, (Events{"B4.SAVE 7", "A4.LOADRIFF 8"}));
}

// Track 256 and module 64 are past the tables (256 tracks, 64 modules); GetConnect writes at most
// 256 bytes, leaving the last 44 of the 300 untouched, and kelvoBegProcess on track 256 still
// returns 1 while no module is ever called.
TEST_F(ProbedTrack, IndicesBeyondTheTablesReachNothing) {
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoConnect)(256, 0), KELVO_NONE);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoConnect)(0, 64), KELVO_NONE);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoGetSet)(0, 2), KELVO_NONE);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoGetSet)(0, 0), 255);
    uint8_t bytes[300];
    std::memset(bytes, 0xAA, sizeof bytes);
    KELVO_EXPORT(kelvo, kelvoGetTrackOrder)(300, bytes);
    EXPECT_EQ(std::count(bytes, bytes + 64, 0xFF), 64);
    std::memset(bytes, 0xAA, sizeof bytes);
    KELVO_EXPORT(kelvo, kelvoGetConnect)(0, bytes, 300);
    EXPECT_EQ(std::count(bytes, bytes + 256, 0xFF), 256);
    EXPECT_EQ(std::count(bytes + 256, bytes + 300, 0xAA), 44);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoBegProcess)(256), 1u);
    EXPECT_EQ(KELVO_EXPORT(kelvo, kelvoProcessBuf)(256, bytes, 4, 0, 0), 0u);
    EXPECT_TRUE(probes.events.empty());
}

} // namespace
