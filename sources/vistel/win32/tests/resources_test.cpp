// vistel.dll loaded as a host loads it: its exports, the counted shared
// resources with the font file and the palette, and the safe answers of
// the parts not yet built.
#include <array>
#include <string>
#include "palette.h"
#include "vistel_test.h"

namespace vistel::test {
namespace {

using BitmapTable = std::array<HBITMAP, VISTEL_TOOL_BITMAPS>;
using FontTable = std::array<HFONT, VISTEL_FONT_SLOTS>;

// The face a context gets for a font, and that font's cell height and width.
struct FaceInfo {
    // The face name the context reports for the font, which may differ from the face that was
    // asked for.
    std::string face;
    // Cell height and average character width in logical units, taken from the font's text
    // metrics.
    LONG height, averageWidth;
};

// Selects the font into a fresh memory context just long enough to read its face and metrics. The
// previous object is selected back before the context is deleted, so the font itself stays alive
// for its owner.
FaceInfo faceOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return {face, metrics.tmHeight, metrics.tmAveCharWidth};
}

// Whether the font list holds the font file's face right now. (Asked of the
// list itself: a font realised earlier may still be cached by the platform.)
int CALLBACK countFace(const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM found) {
    // Counts each face the platform enumerates. Returning nonzero keeps the enumeration going, so
    // every match is counted.
    ++*reinterpret_cast<int *>(found);
    return 1;
}

// Enumerates the face across every character set (DEFAULT_CHARSET) on a throwaway memory context.
// A nonzero count means the face is in the system font list right now.
bool digitFaceInstalled() {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(wanted.lfFaceName, VISTEL_DIGIT_FACE);
    int found = 0;
    HDC dc = CreateCompatibleDC(nullptr);
    EnumFontFamiliesExA(dc, &wanted, countFace, reinterpret_cast<LPARAM>(&found), 0);
    DeleteDC(dc);
    return found > 0;
}

// A top-level window counting the WM_FONTCHANGE broadcasts it receives.
class FontChangeListener {
public:
    // Once the class exists, registering it again fails, but the window is still created from the
    // class already registered. The count is reset here so each test starts from zero.
    FontChangeListener() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VistelFontChangeListener";
        RegisterClassA(&wc);
        // An unowned top-level window, because font-change broadcasts go to top-level windows. It
        // is never shown.
        window_ = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        received = 0;
    }
    ~FontChangeListener() { DestroyWindow(window_); }
    // Static so the window procedure, which has no pointer to the object, can reach it. Tests read
    // it straight after a load or unload without pumping messages, so they expect the broadcast to
    // arrive as a sent message on this thread.
    static inline int received = 0;

private:
    // Counts WM_FONTCHANGE and passes every message, that one included, to the default procedure.
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_FONTCHANGE)
            ++received;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    HWND window_;
};

// Runs first, while nothing is loaded in this process.
TEST(BeforeAnyLoad, DrawingDrawsWhatNeedsNoSharedResourceAndLeaksNothing) {
    // Two canvases filled alike, so regions nothing drew on can be compared pixel for pixel
    // afterwards.
    Canvas canvas(64, 64);
    Canvas reference(64, 64);
    HBITMAP picture = solidBitmap(4, 4, kRed);
    // Taken after the test's own bitmap exists, so any difference at the end is something the
    // library created and kept.
    const int objects = gdiObjectCount();

    VISTEL(ZDrawBitmap)(picture, canvas.dc(), RECT{0, 0, 8, 8}); // no memory context yet: nothing
    // A 20 by 20 item at (10,10). The checks sample the outline at (10,10) and at (29,29), the
    // last pixel inside, and the centre at (20,20), which must keep the paper colour.
    DRAWITEMSTRUCT metal = drawItem(canvas, {10, 10, 30, 30});
    EXPECT_TRUE(VISTEL(ZBox)(ZBOX_METAL_SUNKEN, reinterpret_cast<LPARAM>(&metal))); // the frame only
    EXPECT_EQ(canvas.pixel(20, 20), Canvas::kPaper);
    EXPECT_EQ(canvas.pixel(10, 10), kGrey);
    EXPECT_EQ(canvas.pixel(29, 29), kWhite);
    EXPECT_EQ(VISTEL(ZGetPalette)(), nullptr);
    VISTEL(ZDisablePal)(TRUE); // nothing loaded: nothing to switch
    VISTEL(ZDisablePal)(FALSE);
    VISTEL(ZUnLoadCommonRes)(nullptr);

    // Columns 0 to 9 hold the 8 by 8 target of the bitmap call and lie left of the box, so they
    // show whether anything was drawn there.
    EXPECT_TRUE(canvas.sameAs(reference, {0, 0, 10, 64}));
    EXPECT_EQ(gdiObjectCount(), objects);
    DeleteObject(picture);
}

TEST(Exports, EveryFunctionByName) {
    // Looks each export up by its undecorated name, so a missing export fails with its name in the
    // message.
    for (const char *name :
         {"ZLoadCommonRes", "ZUnLoadCommonRes", "ZLoadDIB", "ZGetPalette", "ZDisablePal", "ZVersion", "ZAlertBox",
          "ZAlertBox2", "ZAlertBoxDlgProc", "ZMsgBox", "ZDlgCenter", "ZGetChildWindowPos", "ZCtlColor",
          "ZFileSelectOpen", "ZFileSelectSave", "ZFileSelHookProc", "ZDrawTransBmp", "ZDrawBitmap", "ZFrame",
          "ZFillRectDeg", "ZFrame3DDegDis", "ZBox", "ZSelectableTextQuick", "ZSelectableText", "ZStdButton",
          "ZSingleBitmap", "ZDoubleBitmap", "ZDoubleRealBitmap", "ZTripleRealBitmap", "ZButtonPress", "ZStretchRect",
          "ZMoveBox", "ZDefineEditArea", "ZCancelEditArea", "ZMKState", "ZTrimText", "midiKeyBProc", "ZKeyHookInit",
          "ZKeyHookEnd", "ZKeyHookProc", "ZSetKeyMap", "ZPCKeyboardDlg", "ZPCKeyboardDlgProc"})
        EXPECT_NE(GetProcAddress(vistelModule(), name), nullptr) << name;
    EXPECT_EQ(VISTEL(ZVersion)(), 0x0400u);
}

// A hook procedure that handles nothing; it only has to be a valid function to store in the hook
// record.
LRESULT CALLBACK ignoreKeys(int, WPARAM, LPARAM) { return 0; }

TEST(Exports, PartsNotYetBuiltAnswerSafelyAndTouchNothing) {
    // A selection record carried in lCustData. The request is copied first so that any field the
    // calls write would show.
    ZFSEL selection{const_cast<char *>(""), 1, 1};
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.lCustData = reinterpret_cast<LPARAM>(&selection);
    const OPENFILENAMEA before = request;
    EXPECT_FALSE(VISTEL(ZFileSelectOpen)(&request));
    EXPECT_FALSE(VISTEL(ZFileSelectSave)(&request));
    EXPECT_EQ(request.Flags, before.Flags);
    // No hook procedure was installed into the request.
    EXPECT_EQ(request.lpfnHook, nullptr);
    EXPECT_EQ(VISTEL(ZFileSelHookProc)(nullptr, WM_INITDIALOG, 0, 0), 0u);

    // Zero-initialised, so any handle or table entry the calls write would show as nonzero.
    ZKEYHOOK hook{};
    hook.hpSrc = ignoreKeys;
    hook.iKbVel = 100;
    EXPECT_FALSE(VISTEL(ZKeyHookInit)(&hook));
    EXPECT_EQ(hook.hKeyHook, nullptr);
    EXPECT_EQ(VISTEL(ZKeyHookProc)(&hook, HC_ACTION, 'A', 0), 0); // not consumed
    VISTEL(ZSetKeyMap)(&hook);
    // Still zero, so the key map was not filled.
    EXPECT_EQ(hook.szKbTable[2][0], 0);
    EXPECT_EQ(VISTEL(ZPCKeyboardDlg)(&hook), IDCANCEL);
    EXPECT_EQ(VISTEL(ZPCKeyboardDlgProc)(nullptr, WM_INITDIALOG, 0, 0), FALSE);
    VISTEL(ZKeyHookEnd)(&hook);
    // Ending a hook that never started leaves the caller's velocity field untouched.
    EXPECT_EQ(hook.iKbVel, 100);
}

// Each test starts in a process where one full load and unload has already happened, so
// objectsBefore leaves out objects the platform creates once and keeps.
class SharedResources : public ::testing::Test {
protected:
    void SetUp() override {
        // The first load of a process also starts the platform's font and
        // palette machinery; counts are taken after one full round.
        ASSERT_TRUE(load());
        unload();
        objectsBefore = gdiObjectCount();
    }
    // Fills the fixture's tables. Each load takes one count on the shared resources, and each
    // unload gives one back.
    bool load() { return VISTEL(ZLoadCommonRes)(bitmaps.data(), fonts.data()); }
    void unload() { VISTEL(ZUnLoadCommonRes)(fonts.data()); }

    BitmapTable bitmaps{};
    FontTable fonts{};
    int objectsBefore = 0;
};

TEST_F(SharedResources, LoadHandsOutTheToolBitmapsAndTheDigitFont) {
    ASSERT_TRUE(load());
    for (int i = 0; i < VISTEL_TOOL_BITMAPS; ++i) {
        // Only the text entry and the range from arrow to scissors carry pictures; every other
        // entry must stay null.
        const bool picture = i == VISTEL_BMP_TEXT || (i >= VISTEL_BMP_ARROW && i <= VISTEL_BMP_SCISSORS);
        ASSERT_EQ(bitmaps[i] != nullptr, picture) << "entry " << i;
        if (!picture)
            continue;
        BITMAP size{};
        ASSERT_EQ(GetObjectType(bitmaps[i]), static_cast<DWORD>(OBJ_BITMAP)) << "entry " << i;
        GetObjectA(bitmaps[i], sizeof size, &size);
        // Every picture is 24 by 24 pixels.
        EXPECT_EQ(size.bmWidth, 24) << "entry " << i;
        EXPECT_EQ(size.bmHeight, 24) << "entry " << i;
    }
    // Slots before the digit font stay null; only the digit slot is filled.
    for (int i = 0; i < VISTEL_DIGIT_FONT; ++i)
        EXPECT_EQ(fonts[i], nullptr) << "font " << i;
    const FaceInfo digits = faceOf(fonts[VISTEL_DIGIT_FONT]);
    EXPECT_EQ(digits.face, VISTEL_DIGIT_FACE);
    // Height 12 and average width 6 as the context realises the font, not just as it was
    // requested.
    EXPECT_EQ(digits.height, 12);
    EXPECT_EQ(digits.averageWidth, 6);

    // The keyboard control's class, for any module of the process.
    WNDCLASSA keyboard{};
    // Found through the host's module handle, which works only because CS_GLOBALCLASS makes the
    // class visible to every module of the process.
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), MIDIKEYB_CLASS, &keyboard));
    EXPECT_EQ(keyboard.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS));
    EXPECT_EQ(keyboard.cbWndExtra, MKB_EXTRA_BYTES);
    EXPECT_EQ(keyboard.hbrBackground, GetStockObject(WHITE_BRUSH));
    unload();
    EXPECT_FALSE(digitFaceInstalled()); // the font file went with the last unload
}

TEST_F(SharedResources, CreatedOnceDestroyedAtTheBalancingUnloadWithNoGdiObjectLeft) {
    // Created before the load so that the broadcast for the font file being added is counted.
    FontChangeListener listener;
    ASSERT_TRUE(load());
    const int loaded = gdiObjectCount();
    // The strict comparison asks for at least one object more than the distance between the two
    // indexes. With arrow and scissors seven apart, that is at least eight new objects, the
    // pictures of that range.
    EXPECT_GT(loaded, objectsBefore + VISTEL_BMP_SCISSORS - VISTEL_BMP_ARROW); // the count sees them
    // One broadcast, for the font file being added.
    EXPECT_EQ(FontChangeListener::received, 1);

    BitmapTable second{};
    FontTable secondFonts{};
    // A second load hands out the very same handles and creates no object; it only raises the
    // count.
    ASSERT_TRUE(VISTEL(ZLoadCommonRes)(second.data(), secondFonts.data()));
    EXPECT_EQ(second, bitmaps);
    EXPECT_EQ(secondFonts, fonts);
    EXPECT_EQ(gdiObjectCount(), loaded);

    // The first unload only lowers the count from two to one, so the bitmaps stay valid and the
    // face stays installed.
    unload();
    EXPECT_EQ(gdiObjectCount(), loaded);
    EXPECT_EQ(GetObjectType(bitmaps[VISTEL_BMP_TEXT]), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_TRUE(digitFaceInstalled());
    // The balancing unload destroys everything. The bitmap handle is no longer an object, and a
    // second broadcast reports that the font file was removed.
    unload();
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
    EXPECT_EQ(GetObjectType(bitmaps[VISTEL_BMP_TEXT]), 0u);
    EXPECT_EQ(FontChangeListener::received, 2);
}

TEST_F(SharedResources, UnbalancedUnloadChangesNothingAndALaterLoadHandsOutRealResources) {
    // Two unloads with nothing loaded must create and free nothing. They must also leave the next
    // load a real first load, whose single unload frees everything.
    unload();
    unload();
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
    ASSERT_TRUE(load());
    EXPECT_EQ(GetObjectType(bitmaps[VISTEL_BMP_TEXT]), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(faceOf(fonts[VISTEL_DIGIT_FONT]).face, VISTEL_DIGIT_FACE);
    EXPECT_NE(VISTEL(ZGetPalette)(), nullptr);
    unload(); // one unload balances the one load
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
}

TEST_F(SharedResources, TrueColourDisplayGetsTheIdentityPaletteFromTheResource) {
    ASSERT_TRUE(load());
    HPALETTE palette = VISTEL(ZGetPalette)();
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[256];
    // The palette holds all 256 entries.
    ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);

    HRSRC found = FindResourceA(vistelModule(), MAKEINTRESOURCEA(VISTEL_PALETTE_RESOURCE), VISTEL_PALETTE_TYPE);
    ASSERT_NE(found, nullptr);
    const auto *image = static_cast<const uint8_t *>(LockResource(LoadResource(vistelModule(), found)));
    // The palette resource is parsed here, apart from the library, giving the 236 colours that the
    // middle of the palette must hold.
    const auto colours = parseRiffPalette(image, SizeofResource(vistelModule(), found));
    ASSERT_TRUE(colours);
    ASSERT_EQ(colours->size(), 236u);

    HDC screen = GetDC(nullptr);
    // Half of the reserved system entries sit at each end of the palette. With 20 reserved,
    // entries 0 to 9 and 246 to 255 copy the system palette, and entries 10 to 245 hold the 236
    // resource colours.
    const int reservedHalf = GetDeviceCaps(screen, NUMRESERVED) / 2;
    PALETTEENTRY system[256]{};
    GetSystemPaletteEntries(screen, 0, 256, system);
    ReleaseDC(nullptr, screen);
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY &e = entries[i];
        // The reserved ends carry no flags and match the system palette's colour at the same
        // index.
        if (i < reservedHalf || i >= 256 - reservedHalf) {
            EXPECT_EQ(e.peFlags, 0) << i;
            EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), RGB(system[i].peRed, system[i].peGreen, system[i].peBlue)) << i;
        } else if (i - reservedHalf < 236) {
            const PaletteEntry &source = (*colours)[i - reservedHalf];
            EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE) << i;
            EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), RGB(source.red, source.green, source.blue)) << i;
        }
    }
    unload();
}

TEST_F(SharedResources, DisablingThePaletteEmptiesEntriesUpTo22AndEnablingRestoresTheSamePalette) {
    ASSERT_TRUE(load());
    HPALETTE palette = VISTEL(ZGetPalette)();
    ASSERT_NE(palette, nullptr);

    // While off, the palette is no longer handed out.
    VISTEL(ZDisablePal)(TRUE);
    EXPECT_EQ(VISTEL(ZGetPalette)(), nullptr);
    BitmapTable whileOff{};
    // A load while the palette is off still succeeds and shares the handles already loaded. A null
    // font table is simply not filled.
    ASSERT_TRUE(VISTEL(ZLoadCommonRes)(whileOff.data(), nullptr));
    EXPECT_EQ(whileOff[VISTEL_BMP_TEXT], nullptr); // no resource 205
    EXPECT_EQ(whileOff[VISTEL_BMP_ARROW], bitmaps[VISTEL_BMP_ARROW]);
    // Balances the load made while off; the fixture's first load still holds the resources.
    unload();

    VISTEL(ZDisablePal)(TRUE); // twice off: the palette stays parked, not lost
    VISTEL(ZDisablePal)(FALSE);
    // Enabling hands back the very same palette handle rather than a new one.
    EXPECT_EQ(VISTEL(ZGetPalette)(), palette);
    BitmapTable whileOn{};
    ASSERT_TRUE(VISTEL(ZLoadCommonRes)(whileOn.data(), nullptr));
    // With the palette on again, the text picture loads once more.
    EXPECT_EQ(GetObjectType(whileOn[VISTEL_BMP_TEXT]), static_cast<DWORD>(OBJ_BITMAP));
    unload();
    VISTEL(ZDisablePal)(FALSE); // twice on keeps it too
    EXPECT_EQ(VISTEL(ZGetPalette)(), palette);
    // Balances the test's first load, so everything is gone, the palette included.
    unload();
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
}

TEST_F(SharedResources, UnloadWhileThePaletteIsOffLeavesNothing) {
    ASSERT_TRUE(load());
    VISTEL(ZDisablePal)(TRUE);
    // Unloading while the palette is parked frees it along with everything else.
    unload();
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
}

// Host bitmaps from this program's resources (test_resources.rc).
constexpr int kTwoColours = 1;  // 8 bits, biClrUsed 2: red, blue
constexpr int kTrueColour = 2;  // 24 bits
// The pixels both host resources must decode to, row by row from the top, whatever their bit
// depth.
const std::vector<COLORREF> kChecker = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255),
                                        RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0)};

TEST_F(SharedResources, LoadDibMapsBitmapsOfAnyHostWithOrWithoutThePalette) {
    // The first pass runs with nothing loaded, because the fixture's setup ends unloaded. The
    // second pass loads first, so the palette is in use.
    for (bool withPalette : {false, true}) {
        SCOPED_TRACE(withPalette ? "palette in use" : "no palette");
        if (withPalette) {
            ASSERT_TRUE(load());
        }
        ASSERT_EQ(VISTEL(ZGetPalette)() != nullptr, withPalette);
        for (int id : {kTwoColours, kTrueColour}) {
            // Bitmaps of the test program itself, not of the library, so the loader must work from
            // any module handle.
            HBITMAP bitmap = VISTEL(ZLoadDIB)(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
            ASSERT_NE(bitmap, nullptr) << id;
            EXPECT_EQ(pixelsOf(bitmap), kChecker) << id;
            DeleteObject(bitmap);
        }
        // An identifier with no resource gives null rather than a bitmap.
        EXPECT_EQ(VISTEL(ZLoadDIB)(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(99)), nullptr);
        // The base identifier itself also yields null in the library's own module.
        EXPECT_EQ(VISTEL(ZLoadDIB)(vistelModule(), MAKEINTRESOURCEA(VISTEL_BMP_RESOURCE_BASE)), nullptr);

        // The library's own picture comes out as the platform reads it.
        HBITMAP pencil = VISTEL(ZLoadDIB)(vistelModule(), MAKEINTRESOURCEA(VISTEL_BMP_RESOURCE_BASE + VISTEL_BMP_PENCIL));
        // The platform's own loader, asked for a DIB section, is the reference for the pixels the
        // library must produce.
        HBITMAP reference = static_cast<HBITMAP>(LoadImageA(vistelModule(), MAKEINTRESOURCEA(124), IMAGE_BITMAP, 0, 0,
                                                            LR_CREATEDIBSECTION));
        EXPECT_EQ(pixelsOf(pencil), pixelsOf(reference));
        DeleteObject(pencil);
        DeleteObject(reference);
        if (withPalette)
            unload();
    }
    // The two passes together leave no object behind.
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
}

TEST_F(SharedResources, NullTablesAreNotFilled) {
    // Null tables are accepted: the resources still load, as the installed face shows, and nothing
    // is written.
    ASSERT_TRUE(VISTEL(ZLoadCommonRes)(nullptr, nullptr));
    EXPECT_TRUE(digitFaceInstalled());
    VISTEL(ZUnLoadCommonRes)(nullptr);
    EXPECT_EQ(gdiObjectCount(), objectsBefore);
}

// A copy of the library in a folder without the font file, run from there.
TEST(FontFileMissing, LoadFailsCreatesNothingAndCopiesNothing) {
    char temp[MAX_PATH], folder[MAX_PATH], here[MAX_PATH], library[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempFileNameA with 0 creates a unique empty file. That file is deleted so that a folder
    // can take the same unique name.
    ASSERT_NE(GetTempFileNameA(temp, "vis", 0, folder), 0u);
    DeleteFileA(folder);
    ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
    GetModuleFileNameA(vistelModule(), library, MAX_PATH);
    const std::string copy = std::string(folder) + "\\vistel.dll";
    // The copy sits alone in the new folder with no font file beside it, and the current folder is
    // moved there as well.
    ASSERT_TRUE(CopyFileA(library, copy.c_str(), FALSE));
    GetCurrentDirectoryA(MAX_PATH, here);
    SetCurrentDirectoryA(folder);

    HMODULE lonely = LoadLibraryA(copy.c_str());
    ASSERT_NE(lonely, nullptr);
    // A different path gives a separate module instance with its own state, not another reference
    // to the library already loaded.
    ASSERT_NE(lonely, vistelModule());
    auto loadCommon = reinterpret_cast<decltype(&ZLoadCommonRes)>(
        reinterpret_cast<void *>(GetProcAddress(lonely, "ZLoadCommonRes")));
    BitmapTable bitmaps;
    // A marker value in every entry, so it shows whether a failed load wrote into the table.
    bitmaps.fill(reinterpret_cast<HBITMAP>(0x1234));
    FontTable fonts{};
    const int objects = gdiObjectCount();
    // The load fails without the font file, leaves the marker untouched and creates no GDI object.
    EXPECT_FALSE(loadCommon(bitmaps.data(), fonts.data()));
    EXPECT_EQ(bitmaps[VISTEL_BMP_TEXT], reinterpret_cast<HBITMAP>(0x1234));
    EXPECT_EQ(gdiObjectCount(), objects);

    // The library is freed before its file is deleted, because a loaded module's file cannot be
    // removed. Then the current folder is restored and the copy and folder are removed.
    FreeLibrary(lonely);
    SetCurrentDirectoryA(here);
    DeleteFileA(copy.c_str());
    RemoveDirectoryA(folder);
}

TEST(FontFileBesideTheLibrary, IsFoundFromAnyCurrentFolder) {
    char temp[MAX_PATH], here[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    GetCurrentDirectoryA(MAX_PATH, here);
    // Moved to the temp folder, so the font file can only be found through the library's own
    // location.
    SetCurrentDirectoryA(temp);
    FontTable fonts{};
    // A null bitmap table with a font table fills only the fonts.
    EXPECT_TRUE(VISTEL(ZLoadCommonRes)(nullptr, fonts.data()));
    EXPECT_EQ(faceOf(fonts[VISTEL_DIGIT_FONT]).face, VISTEL_DIGIT_FACE);
    // A null font table on unload still releases the load, and the face is uninstalled, as the
    // final check shows.
    VISTEL(ZUnLoadCommonRes)(nullptr);
    SetCurrentDirectoryA(here);
    EXPECT_FALSE(digitFaceInstalled());
}

} // namespace
} // namespace vistel::test
