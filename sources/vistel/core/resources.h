// The shared drawing resources and their load count: created by the first
// load, shared by every later load, destroyed by the unload that balances
// the first load.
#pragma once
#include <array>
#include "platform.h"

namespace vistel {

constexpr int kToolBitmaps = 35;          // entries of the tool-bitmap table
constexpr int kFontSlots = 5;             // entries of the font table handed out
constexpr int kDigitFontSlot = 4;         // the only font entry that is set
constexpr int kToolBitmapBase = 100;      // table entry i comes from resource 100 + i
constexpr int kDisabledBitmapBase = 200;  // reloaded from 200 + i while the palette is off
constexpr int kPaletteBitmaps = 23;       // entries 0-22 follow the palette switch
constexpr int kTexturePatternId = 10000;  // the stone texture tiled by the metal frame

// Height 12, width 6, weight 400: the digit font from the library's font file.
extern const FontRequest kDigitFont;
// Height -8 (8-pixel characters), weight 400: the small font of the buttons.
extern const FontRequest kSmallFont;

class SharedResources {
public:
    explicit SharedResources(ResourcePlatform &platform) : platform_(platform) {}
    SharedResources(const SharedResources &) = delete;
    SharedResources &operator=(const SharedResources &) = delete;

    // Creates the resources when none are loaded, then copies the bitmap and
    // font tables into the caller's arrays (each may be null: not copied)
    // and counts the load. On failure nothing is counted or copied and what
    // this call created is destroyed again.
    bool load(Handle *bitmaps, Handle *fonts);
    // Releases one load; the last one destroys the resources. Without a load
    // it does nothing.
    void unload();
    // Switches the palette off (true) or on (false) and reloads table
    // entries 0-22 against the new state. Does nothing while nothing is loaded.
    void disablePalette(bool disable);

    int loadCount() const { return count_; }
    Handle memoryDC() const { return memoryDC_; }
    Handle palette() const { return palette_; }
    Handle texture() const { return texture_; }
    Handle smallFont() const { return smallFont_; }
    Handle digitFont() const { return fonts_[kDigitFontSlot]; }
    Handle bitmap(int entry) const { return entry >= 0 && entry < kToolBitmaps ? bitmaps_[entry] : nullptr; }

private:
    bool create();
    void destroy();
    void deleteObject(Handle &object);

    ResourcePlatform &platform_;
    int count_ = 0;
    bool fontAdded_ = false;
    Handle memoryDC_ = nullptr;
    Handle palette_ = nullptr;
    Handle parkedPalette_ = nullptr; // the palette while it is switched off
    Handle texture_ = nullptr;
    Handle smallFont_ = nullptr;
    std::array<Handle, kToolBitmaps> bitmaps_{};
    std::array<Handle, kFontSlots> fonts_{};
};

} // namespace vistel
