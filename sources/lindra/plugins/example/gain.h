// "Lindra Example Gain": its class id and the layout of its settings, for
// hosts and tests that talk to it directly.
#pragma once
#include <windows.h>
#include <cstdint>

namespace example_gain {

// {37B68B80-9B70-4A93-A720-CC1A98A9E5EE}
constexpr CLSID kClassId = {0x37B68B80, 0x9B70, 0x4A93, {0xA7, 0x20, 0xCC, 0x1A, 0x98, 0xA9, 0xE5, 0xEE}};
constexpr const wchar_t *kName = L"Lindra Example Gain";
// Settings: the gain in percent, one little-endian 32-bit integer.
constexpr int32_t kDefaultPercent = 50;
constexpr int32_t kMaxPercent = 400;
constexpr uint32_t kSettingsSize = sizeof(int32_t);

} // namespace example_gain
