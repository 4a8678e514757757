/*
 * Runs SharedResources against FakeResourcePlatform, which records each created handle as live,
 * every call, each bitmap load with the palette it used, the fonts created and how many font files
 * are installed. The fixture builds the fake first and hands it to SharedResources, and load
 * passes both caller tables to be filled. The tests cover the load count (only the first load
 * creates and only the balancing unload deletes), the order of deletion, rolling back a failed
 * load, null tables, missing bitmaps, and parking and restoring the palette. Each check reads the
 * fake's records rather than any real display.
 */
#include <gtest/gtest.h>
#include <array>
#include "fake_platform.h"
#include "resources.h"

namespace vistel {
namespace {

using test::FakeResourcePlatform;

// Every entry starts as the same non-null marker, so a test can tell an entry that load never
// wrote from one it deliberately set to null.
struct Tables {
    std::array<Handle, kToolBitmaps> bitmaps;
    std::array<Handle, kFontSlots> fonts;
    Tables() {
        bitmaps.fill(reinterpret_cast<Handle>(0xBAD));
        fonts.fill(reinterpret_cast<Handle>(0xBAD));
    }
};

class Resources : public ::testing::Test {
protected:
    FakeResourcePlatform platform;
    // Members are built in declaration order, so the fake exists before resources is constructed
    // from it and outlives it on teardown.
    SharedResources resources{platform};
    Tables tables;
    bool load() { return resources.load(tables.bitmaps.data(), tables.fonts.data()); }
};

TEST_F(Resources, FirstLoadCreatesEverythingAndHandsOutTheTables) {
    ASSERT_TRUE(load());
    EXPECT_EQ(platform.fontsInstalled, 1);
    EXPECT_EQ(resources.loadCount(), 1);
    EXPECT_EQ(platform.nameOf(resources.memoryDC()), "dc");
    EXPECT_EQ(platform.nameOf(resources.palette()), "palette");
    EXPECT_EQ(platform.nameOf(resources.texture()), "bitmap10000");
    // Entry i is non-null exactly when the fake has bitmap kToolBitmapBase + i, and the caller's
    // table must hold the same handle that bitmap(i) returns.
    for (int i = 0; i < kToolBitmaps; ++i) {
        const bool present = platform.presentBitmaps.count(kToolBitmapBase + i) > 0;
        EXPECT_EQ(tables.bitmaps[i] != nullptr, present) << "entry " << i;
        EXPECT_EQ(tables.bitmaps[i], resources.bitmap(i)) << "entry " << i;
    }
    // Every bitmap is mapped to the palette made before it.
    for (const auto &[id, palette] : platform.bitmapLoads)
        EXPECT_EQ(palette, resources.palette()) << id;
    // Font slots before kDigitFontSlot are set to null; only the digit slot receives a font.
    for (int i = 0; i < kDigitFontSlot; ++i)
        EXPECT_EQ(tables.fonts[i], nullptr) << "font entry " << i;
    EXPECT_EQ(platform.nameOf(tables.fonts[kDigitFontSlot]), "font RovEdazi");
    EXPECT_EQ(platform.nameOf(resources.smallFont()), "font Small Fonts");
    ASSERT_EQ(platform.fontsCreated.size(), 2u);
    EXPECT_EQ(platform.fontsCreated[0].height, 12);
    EXPECT_EQ(platform.fontsCreated[0].width, 6);
    EXPECT_EQ(platform.fontsCreated[1].height, -8);
    EXPECT_EQ(platform.fontsCreated[1].weight, 400);
}

TEST_F(Resources, CreatedOnceDestroyedOnceAtTheBalancingUnload) {
    ASSERT_TRUE(load());
    // The live count after the first load is the baseline: a second load must create nothing and
    // hand out the very same handles.
    const size_t created = platform.live.size();
    Tables second;
    ASSERT_TRUE(resources.load(second.bitmaps.data(), second.fonts.data()));
    EXPECT_EQ(platform.live.size(), created);
    EXPECT_EQ(second.bitmaps, tables.bitmaps);
    EXPECT_EQ(second.fonts, tables.fonts);

    // The first unload only balances the second load and frees nothing; the second one deletes
    // every handle, uninstalls the font file and leaves the accessors returning null.
    resources.unload();
    EXPECT_EQ(platform.live.size(), created);
    EXPECT_EQ(platform.fontsInstalled, 1);
    resources.unload();
    EXPECT_TRUE(platform.live.empty());
    EXPECT_EQ(platform.fontsInstalled, 0);
    EXPECT_EQ(resources.memoryDC(), nullptr);
    EXPECT_EQ(resources.palette(), nullptr);
    EXPECT_EQ(resources.bitmap(5), nullptr);
}

TEST_F(Resources, UnloadDeletesInOrderThenRemovesTheFont) {
    ASSERT_TRUE(load());
    resources.unload();
    // Expected deletion order: the small font, the texture, the palette, the tool bitmaps in table
    // order, the digit font and the memory context last; removing the installed font comes after
    // all of them.
    const std::vector<std::string> order = {
        "font Small Fonts", "bitmap10000", "palette", "bitmap105", "bitmap123", "bitmap124", "bitmap125",
        "bitmap126",        "bitmap127",   "bitmap128", "bitmap129", "bitmap130", "font RovEdazi", "dc"};
    EXPECT_EQ(platform.deletions(), order);
    EXPECT_EQ(platform.calls.back(), "removeFont");
}

TEST_F(Resources, UnbalancedUnloadChangesNothingAndALaterLoadCreatesRealResources) {
    // Unloads without a load must not drive the count below zero and must not touch the platform;
    // otherwise the later load would be mistaken for a repeat and create nothing.
    resources.unload();
    resources.unload();
    EXPECT_EQ(resources.loadCount(), 0);
    EXPECT_TRUE(platform.calls.empty());

    ASSERT_TRUE(load());
    EXPECT_NE(tables.fonts[kDigitFontSlot], nullptr);
    EXPECT_NE(tables.bitmaps[5], nullptr);
    EXPECT_NE(resources.memoryDC(), nullptr);
    resources.unload();
    EXPECT_TRUE(platform.live.empty());
}

// A failing step: nothing counted, nothing copied, nothing left behind.
struct FailureCase {
    const char *name;
    // A pointer to one of the fake's bool flags, set through .* in the test to make exactly that
    // step fail.
    bool FakeResourcePlatform::*failure;
};

class LoadFailure : public Resources, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailure, LeavesNothingBehindAndTheNextLoadStartsAgain) {
    platform.*GetParam().failure = true;
    EXPECT_FALSE(load());
    EXPECT_EQ(resources.loadCount(), 0);
    // The marker must survive a failed load: nothing is copied into the caller's tables unless
    // every step succeeded.
    EXPECT_EQ(tables.bitmaps[5], reinterpret_cast<Handle>(0xBAD));
    EXPECT_EQ(tables.fonts[kDigitFontSlot], reinterpret_cast<Handle>(0xBAD));
    EXPECT_TRUE(platform.live.empty());
    EXPECT_EQ(platform.fontsInstalled, 0);

    // With the flag cleared the next load starts from scratch and installs the font file once
    // more.
    platform.*GetParam().failure = false;
    ASSERT_TRUE(load());
    EXPECT_EQ(platform.fontsInstalled, 1);
    EXPECT_NE(tables.fonts[kDigitFontSlot], nullptr);
}

// Each instance is named after its case, so a failure reports which step failed.
INSTANTIATE_TEST_SUITE_P(Steps, LoadFailure,
                         ::testing::Values(FailureCase{"fontFile", &FakeResourcePlatform::fontFileMissing},
                                           FailureCase{"memoryDC", &FakeResourcePlatform::memoryDCFails},
                                           FailureCase{"keyboardClass", &FakeResourcePlatform::classFails}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Resources, NullTablesAreNotFilledButTheLoadCounts) {
    // Null tables are skipped, but the load still counts and the matching unload still frees
    // everything.
    ASSERT_TRUE(resources.load(nullptr, nullptr));
    EXPECT_EQ(resources.loadCount(), 1);
    resources.unload();
    EXPECT_TRUE(platform.live.empty());
}

TEST_F(Resources, MissingBitmapsAndPaletteLeaveTheirEntriesNull) {
    // Only bitmap 105 exists and no palette is wanted, so the palette and the texture stay null,
    // and every bitmap is loaded without a palette.
    platform.presentBitmaps = {105};
    platform.displayNeedsPalette = false;
    ASSERT_TRUE(load());
    EXPECT_EQ(resources.palette(), nullptr);
    EXPECT_EQ(resources.texture(), nullptr);
    EXPECT_NE(tables.bitmaps[5], nullptr);
    EXPECT_EQ(tables.bitmaps[23], nullptr);
    for (const auto &[id, palette] : platform.bitmapLoads)
        EXPECT_EQ(palette, nullptr) << id;
}

TEST_F(Resources, DisablingParksThePaletteAndReloadsEntriesUpTo22) {
    ASSERT_TRUE(load());
    const Handle palette = resources.palette();
    const Handle arrow = resources.bitmap(23);
    platform.bitmapLoads.clear();

    // Disabling keeps the palette aside, reports null, and reloads entries 0-22 from resources
    // 200-222 without a palette; resource 205 is missing, so entry 5 becomes null, and entries
    // from 23 on keep their handles.
    resources.disablePalette(true);
    EXPECT_EQ(resources.palette(), nullptr);
    EXPECT_EQ(resources.bitmap(5), nullptr); // no resource 205
    EXPECT_EQ(resources.bitmap(23), arrow);  // entries from 23 on are left alone
    ASSERT_EQ(platform.bitmapLoads.size(), static_cast<size_t>(kPaletteBitmaps));
    EXPECT_EQ(platform.bitmapLoads.front().first, 200);
    EXPECT_EQ(platform.bitmapLoads.back().first, 222);
    EXPECT_EQ(platform.bitmapLoads.front().second, nullptr);

    // A second disable must not lose the palette already set aside; enabling then brings back the
    // same handle and reloads the entries from 100-122 mapped to it.
    resources.disablePalette(true); // twice off keeps the palette
    resources.disablePalette(false);
    EXPECT_EQ(resources.palette(), palette);
    EXPECT_EQ(platform.nameOf(resources.bitmap(5)), "bitmap105");
    EXPECT_EQ(platform.bitmapLoads.back(), std::make_pair(122, palette));

    resources.disablePalette(false); // twice on keeps it too
    EXPECT_EQ(resources.palette(), palette);
    resources.unload();
    EXPECT_TRUE(platform.live.empty());
}

// A palette that is set aside is still owned and must be deleted by the final unload.
TEST_F(Resources, UnloadWhilePaletteIsOffDeletesItToo) {
    ASSERT_TRUE(load());
    resources.disablePalette(true);
    resources.unload();
    EXPECT_TRUE(platform.live.empty());
}

// Before any load there is nothing to park or reload, so no platform call is made.
TEST_F(Resources, DisablingBeforeAnyLoadDoesNothing) {
    resources.disablePalette(true);
    resources.disablePalette(false);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_TRUE(platform.bitmapLoads.empty());
}

} // namespace
} // namespace vistel
