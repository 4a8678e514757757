// The example modules' RIFF settings files:
//   "RIFF" <size> "KXMS", then per set one chunk <chunkId> <size 4 + 4n>
//   holding the set number and its n parameter values (32-bit, little-endian).
// Portable, so that the parser is tested natively on broken files.
#pragma once
#include <cstdint>
#include <vector>
#include "kxm_description.h"

std::vector<uint8_t> kxmEncodeRiff(const KxmDescription &module, const KxmValues *sets);
// Applies every well-formed chunk of the module's id to `sets` (values
// clamped, unknown sets and other chunks skipped); false when the bytes are
// not a settings file at all, in which case nothing changes.
bool kxmDecodeRiff(const KxmDescription &module, const std::vector<uint8_t> &bytes, KxmValues *sets);
