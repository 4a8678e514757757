// The platform operations the shared-resource bookkeeping needs. The Win32
// binding implements them with the real calls; native tests plug in a fake
// that records every object created and deleted.
#pragma once
#include <cstdint>

namespace vistel {

// A GDI handle of any kind, or a window class atom; null means none.
using Handle = void *;

// The two fonts the library creates; the fields not listed are 0.
struct FontRequest {
    int32_t height;
    int32_t width;
    int32_t weight;
    const char *face;
};

class ResourcePlatform {
public:
    virtual ~ResourcePlatform() = default;

    // AddFontResource of the library's font file, then WM_FONTCHANGE to
    // HWND_BROADCAST; false when the file could not be added.
    virtual bool addFontResource() = 0;
    // RemoveFontResource of the font file added above, and WM_FONTCHANGE to
    // HWND_BROADCAST when the removal succeeded.
    virtual void removeFontResource() = 0;
    // CreateCompatibleDC of the screen; null on failure.
    virtual Handle createCompatibleDC() = 0;
    virtual void deleteDC(Handle dc) = 0;
    // Registers the on-screen keyboard window class; false on failure.
    virtual bool registerKeyboardClass() = 0;
    // Builds the identity palette from the library's palette resource; null
    // when the display needs none or the resource is missing.
    virtual Handle createPalette() = 0;
    // Loads bitmap resource `id` of the library, mapped to `palette` when it
    // is not null; null when there is no such resource.
    virtual Handle loadBitmap(int id, Handle palette) = 0;
    virtual Handle createFont(const FontRequest &request) = 0;
    // DeleteObject of a bitmap, font or palette.
    virtual void deleteObject(Handle object) = 0;
};

} // namespace vistel
