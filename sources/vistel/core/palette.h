// The shared identity palette and the device-independent bitmaps mapped to
// it: the arithmetic, apart from the platform calls that feed it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vistel {

struct PaletteEntry {
    uint8_t red, green, blue, flags;
    bool operator==(const PaletteEntry &) const = default;
};

constexpr int kPaletteEntries = 256;       // the identity palette is always this long
constexpr uint16_t kPaletteVersion = 0x0300;
constexpr uint8_t kNoCollapse = 0x04;      // PC_NOCOLLAPSE: keep the entry out of colour matching
constexpr int kTrueColourReport = 0x7FFF;  // colour counts from here up (and -1) mean true colour

using IdentityPalette = std::array<PaletteEntry, kPaletteEntries>;

// The display's colour count: SIZEPALETTE on a palette device, NUMCOLORS
// otherwise; a count that, taken unsigned, is 0x7FFF or more is 256.
int displayColourCount(bool paletteDevice, int sizePalette, int numColors);
// Displays with fewer than 256 colours get no palette.
inline bool displayNeedsPalette(int colourCount) { return colourCount >= kPaletteEntries; }

// The colours of a RIFF palette image ("RIFF", size, "PAL ", "data", size,
// version, count, entries); nothing when the image is not one or is shorter
// than its count says.
std::optional<std::vector<PaletteEntry>> parseRiffPalette(const uint8_t *image, size_t size);

// Identity palette for a display without static colours: black at 0, white
// at 255, the source colours from entry 1 on, white after them; all but the
// ends marked no-collapse.
IdentityPalette identityPaletteNoStatic(const std::vector<PaletteEntry> &colours);

// Identity palette that keeps the display's reserved colours: numReserved / 2
// system entries at each end, the source colours after the low block, black
// in the gap.
IdentityPalette identityPaletteWithStatic(const std::vector<PaletteEntry> &colours, const IdentityPalette &system,
                                          int numReserved);

// Offset of the pixel bits in a packed device-independent bitmap (an info
// header, its colour table, the bits); nothing when the header is not an
// info header or the bits would run past `size`.
std::optional<size_t> dibBitsOffset(const uint8_t *dib, size_t size);

} // namespace vistel
