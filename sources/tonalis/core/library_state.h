// The editor's process-wide state: one instance, shared by every port and
// record, used on the host's interface thread only.
#pragma once
#include <cstdint>
#include "dialog_list.h"
#include "platform.h"

namespace tonalis {

constexpr int kPresetPorts = 8;    // ports 0-7 remember a preset directory
constexpr int kPathLength = 512;

struct LibraryState {
    // The shared SysEx block, allocated by the binding at start-up.
    SysExBlock *sysex = nullptr;
    // The output its header was last prepared on, to unprepare it there.
    void *sysexOutput = nullptr;
    // Set when the driver kept the header past the wait limit; later sends
    // are dropped at once until the driver gives it back.
    bool sysexStuck = false;
    DialogList dialogs;
    char presetDirectory[kPresetPorts][kPathLength] = {};
    char lastPresetFile[kPathLength] = {};
    int16_t pendingEffectBlock = 0; // block the next effect editor starts on
    int16_t bankListValue = 0;      // current value handed to the bank list
};

LibraryState &state();
// A fresh state (library start-up, and tests).
void resetState();
// Hands the shared SysEx block to the library and points its header at
// the block's second half.
void installSysExBlock(SysExBlock *block);

bool isXg(const EditorRecord &record);
bool hasPresetDirectory(int16_t port);

} // namespace tonalis
