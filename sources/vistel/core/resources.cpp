/*
 * Reference-counted owner of the shared drawing objects made through ResourcePlatform. The first
 * successful load creates them in a fixed order, each load copies out the handle tables, and the
 * unload that brings the count back to zero deletes them all. disablePalette parks the palette and
 * reloads the palette-dependent bitmaps. deleteObject nulls every handle it frees, so destroy can
 * run on half-built or already destroyed state.
 */
#include "resources.h"

namespace vistel {

namespace {
constexpr int32_t kNormalWeight = 400;
} // namespace

const FontRequest kDigitFont = {12, 6, kNormalWeight, "RovEdazi"};
const FontRequest kSmallFont = {-8, 0, kNormalWeight, "Small Fonts"};

bool SharedResources::load(Handle *bitmaps, Handle *fonts) {
    // Only the first load creates anything; if creating fails, count_ is left at zero.
    if (count_ == 0 && !create())
        return false;
    if (bitmaps)
        for (int i = 0; i < kToolBitmaps; ++i)
            bitmaps[i] = bitmaps_[i];
    if (fonts)
        for (int i = 0; i < kFontSlots; ++i)
            fonts[i] = fonts_[i];
    ++count_;
    return true;
}

void SharedResources::unload() {
    if (count_ == 0)
        return; // an unbalanced unload must not drive the count below zero
    if (--count_ == 0)
        destroy();
}

void SharedResources::disablePalette(bool disable) {
    if (count_ == 0)
        return;
    // Disabling twice leaves the parked palette where it is, though the bitmaps are still
    // reloaded.
    if (disable && palette_) {
        parkedPalette_ = palette_;
        palette_ = nullptr;
    } else if (!disable && parkedPalette_) {
        palette_ = parkedPalette_;
        parkedPalette_ = nullptr;
    }
    // Example entry 5: resource 205 while disabled, 105 otherwise. While disabled palette_ is
    // null, so the bitmaps load unmapped.
    const int base = disable ? kDisabledBitmapBase : kToolBitmapBase;
    for (int i = 0; i < kPaletteBitmaps; ++i) {
        // The old bitmap is freed before its slot is refilled; a missing resource leaves the slot
        // null.
        deleteObject(bitmaps_[i]);
        bitmaps_[i] = platform_.loadBitmap(base + i, palette_);
    }
}

bool SharedResources::create() {
    fontAdded_ = platform_.addFontResource();
    if (!fontAdded_)
        return false;
    memoryDC_ = platform_.createCompatibleDC();
    // The class is registered only once the DC exists. A missing palette, bitmap or font does not
    // fail the load; its slot just stays null.
    if (!memoryDC_ || !platform_.registerKeyboardClass()) {
        destroy(); // a failed load leaves nothing behind
        return false;
    }
    palette_ = platform_.createPalette();
    for (int i = 0; i < kToolBitmaps; ++i)
        bitmaps_[i] = platform_.loadBitmap(kToolBitmapBase + i, palette_);
    // Only slot 4 is filled; the other handed-out font slots stay null.
    fonts_[kDigitFontSlot] = platform_.createFont(kDigitFont);
    smallFont_ = platform_.createFont(kSmallFont);
    texture_ = platform_.loadBitmap(kTexturePatternId, palette_);
    return true;
}

void SharedResources::destroy() {
    deleteObject(smallFont_);
    deleteObject(texture_);
    deleteObject(palette_);
    deleteObject(parkedPalette_); // unloading while the palette is switched off
    for (Handle &bitmap : bitmaps_)
        deleteObject(bitmap);
    for (Handle &font : fonts_)
        deleteObject(font);
    if (memoryDC_) {
        // The DC goes through deleteDC, not DeleteObject.
        platform_.deleteDC(memoryDC_);
        memoryDC_ = nullptr;
    }
    if (fontAdded_) {
        // The font file is removed only when this instance added it.
        platform_.removeFontResource();
        fontAdded_ = false;
    }
}

void SharedResources::deleteObject(Handle &object) {
    if (object) {
        platform_.deleteObject(object);
        object = nullptr;
    }
}

} // namespace vistel
