// The shared resources on the real platform, and the exports that load,
// unload and hand them out.
#include <cstring>
#include <string>
#include "library.h"
#include "palette.h"
#include "vistel.h"

namespace vistel::win32 {

bool registerKeyboardClass(HINSTANCE module); // keyboard.cpp

namespace {

constexpr UINT kFontChangeTimeoutMs = 5000; // per window; windows already hung are skipped

// Tells every top-level window that the font list changed. The reply is ignored.
void broadcastFontChange() {
    DWORD_PTR ignored;
    SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, kFontChangeTimeoutMs, &ignored);
}

// The font file beside the library: tried when the platform finds no file of the bare name.
std::string fontFileBesideLibrary() {
    // A result of MAX_PATH or more means the path was cut short. That case gives an empty name,
    // which addFontResource skips.
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(instance(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::string folder(path, length);
    // With no separator, find_last_of gives npos, and npos + 1 is 0. The folder is then empty and
    // only the bare file name is returned.
    return folder.substr(0, folder.find_last_of("\\/") + 1) + VISTEL_FONT_FILE;
}

static_assert(sizeof(PaletteEntry) == sizeof(PALETTEENTRY), "red, green, blue, flags: the platform's layout");

// With no static system colours, all entries come from colours. Otherwise the current system
// palette and its reserved count decide which entries keep the system's colours.
HPALETTE createIdentityPalette(const std::vector<PaletteEntry> &colours) {
    HDC screen = GetDC(nullptr);
    IdentityPalette entries;
    if (GetSystemPaletteUse(screen) == SYSPAL_NOSTATIC) {
        entries = identityPaletteNoStatic(colours);
    } else {
        IdentityPalette system{};
        GetSystemPaletteEntries(screen, 0, kPaletteEntries, reinterpret_cast<PALETTEENTRY *>(system.data()));
        entries = identityPaletteWithStatic(colours, system, GetDeviceCaps(screen, NUMRESERVED));
    }
    ReleaseDC(nullptr, screen);

    struct {
        WORD version, count;
        PALETTEENTRY entries[kPaletteEntries];
    } logical{kPaletteVersion, kPaletteEntries, {}};
    // Copies all kPaletteEntries entries at once, which relies on the layout checked by the
    // static_assert above.
    std::memcpy(logical.entries, entries.data(), sizeof logical.entries);
    return CreatePalette(reinterpret_cast<LOGPALETTE *>(&logical));
}

// CreatePalDeg: a palette only for displays of 256 colours or more (true
// colour counts as 256), from the "PALETTE" resource 100.
HPALETTE createSharedPalette() {
    // The display's colour count decides first, so smaller displays get no palette and no resource
    // is read.
    HDC screen = GetDC(nullptr);
    const int colours = displayColourCount(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE,
                                           GetDeviceCaps(screen, SIZEPALETTE), GetDeviceCaps(screen, NUMCOLORS));
    ReleaseDC(nullptr, screen);
    if (!displayNeedsPalette(colours))
        return nullptr;
    HRSRC found = FindResourceA(instance(), MAKEINTRESOURCEA(VISTEL_PALETTE_RESOURCE), VISTEL_PALETTE_TYPE);
    HGLOBAL loaded = found ? LoadResource(instance(), found) : nullptr;
    const void *image = loaded ? LockResource(loaded) : nullptr;
    // With no resource image the size passed is 0, so parseRiffPalette sees a null, empty image. A
    // failed parse gives no palette.
    const auto parsed = parseRiffPalette(static_cast<const uint8_t *>(image), image ? SizeofResource(instance(), found) : 0);
    return parsed ? createIdentityPalette(*parsed) : nullptr;
}

// The platform calls SharedResources makes: font, contexts, window class, palette, bitmaps and
// fonts.
class Win32ResourcePlatform : public ResourcePlatform {
public:
    // The bare name is tried first, leaving the platform's own search to find it, then the copy
    // beside the library. The name that worked is recorded so removal uses the same one.
    bool addFontResource() override {
        for (const std::string &name : {std::string(VISTEL_FONT_FILE), fontFileBesideLibrary()}) {
            if (!name.empty() && AddFontResourceA(name.c_str()) > 0) {
                addedFontFile_ = name;
                broadcastFontChange();
                return true;
            }
        }
        return false;
    }
    // Removes the recorded file. The broadcast is sent only when removal succeeded.
    void removeFontResource() override {
        if (RemoveFontResourceA(addedFontFile_.c_str()))
            broadcastFontChange();
    }
    Handle createCompatibleDC() override { return CreateCompatibleDC(nullptr); }
    void deleteDC(Handle dc) override { DeleteDC(static_cast<HDC>(dc)); }
    bool registerKeyboardClass() override { return win32::registerKeyboardClass(instance()); }
    Handle createPalette() override { return createSharedPalette(); }
    Handle loadBitmap(int id, Handle palette) override {
        return loadDib(instance(), MAKEINTRESOURCEA(id), static_cast<HPALETTE>(palette));
    }
    Handle createFont(const FontRequest &r) override {
        return CreateFontA(r.height, r.width, 0, 0, r.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, r.face);
    }
    void deleteObject(Handle object) override { DeleteObject(static_cast<HGDIOBJ>(object)); }

private:
    std::string addedFontFile_;
};

} // namespace

// Both objects are made on the first call. platform is constructed before shared, which holds it,
// so it is destroyed after shared.
SharedResources &resources() {
    static Win32ResourcePlatform platform;
    static SharedResources shared(platform);
    return shared;
}

// Without a palette this is a plain bitmap load. With one, the palette is realised on the screen
// context first, so CreateDIBitmap maps the bitmap's colours through it. The screen's previous
// palette is put back afterwards.
HBITMAP loadDib(HINSTANCE module, LPCSTR name, HPALETTE palette) {
    if (!palette)
        return LoadBitmapA(module, name);
    HDC screen = GetDC(nullptr);
    HPALETTE previous = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    HBITMAP bitmap = nullptr;
    if (HRSRC found = FindResourceA(module, name, RT_BITMAP)) {
        HGLOBAL loaded = LoadResource(module, found);
        const auto *dib = static_cast<const uint8_t *>(loaded ? LockResource(loaded) : nullptr);
        // dibBitsOffset gives where the pixels start after the header. When it yields nothing, no
        // bitmap is made and null is returned.
        if (const auto offset = dibBitsOffset(dib, dib ? SizeofResource(module, found) : 0))
            bitmap = CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER *>(dib), CBM_INIT, dib + *offset,
                                    reinterpret_cast<const BITMAPINFO *>(dib), DIB_RGB_COLORS);
    }
    SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

} // namespace vistel::win32

using namespace vistel;
using namespace vistel::win32;

// The caller's bitmap and font arrays are passed on as generic handles. An exception returns
// FALSE.
extern "C" BOOL WINAPI ZLoadCommonRes(HBITMAP *lpBmp, HFONT *lpHfont) {
    return guarded(FALSE, [&] {
        return resources().load(reinterpret_cast<Handle *>(lpBmp), reinterpret_cast<Handle *>(lpHfont));
    });
}

// The font argument is not used. Unloading goes through the shared resources alone.
extern "C" void WINAPI ZUnLoadCommonRes(HFONT *) { resources().unload(); }

extern "C" HBITMAP WINAPI ZLoadDIB(HINSTANCE hInstance, LPCSTR lpszBitmap) {
    return loadDib(hInstance, lpszBitmap, sharedPalette());
}

extern "C" HPALETTE WINAPI ZGetPalette(void) { return sharedPalette(); }

// Any nonzero BOOL counts as true.
extern "C" void WINAPI ZDisablePal(BOOL fDisable) { resources().disablePalette(fDisable != FALSE); }

extern "C" UINT WINAPI ZVersion(void) { return VISTEL_VERSION; }
