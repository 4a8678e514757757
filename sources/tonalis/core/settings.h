// The settings file (modes 1 and 2): a profile file with one section
// "GS-XG-<port>" holding the rows, the effect blocks and the drum setup.
#pragma once
#include <cstdint>
#include <string>
#include "tonalis.h"

namespace tonalis {

constexpr uint32_t kPathValueSize = 512;   // "FXPATH": up to 511 characters
constexpr uint32_t kListValueSize = 256;   // every list: up to 255 characters

// Parses `count` decimal numbers joined by ",", each with optional leading
// spaces and sign; text after the last one is ignored. False when fewer
// than `count` numbers are there or one does not fit 32 bits.
bool parseNumbers(const std::string &text, int count, int32_t *numbers);
// "%d" of each number, joined by ",".
std::string joinNumbers(const int32_t *numbers, int count);

std::string settingsSection(int16_t port);
// "DRNOTE" followed by the channel index and the note, no separator: the
// keys of channel 1 note 12 and channel 11 note 2 are the same.
std::string drumNoteKey(int channel, int note);

void saveSettings(EditorRecord &record);
void loadSettings(EditorRecord &record);

} // namespace tonalis
