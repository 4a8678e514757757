/*
 * Keeps the single library state and the installed platform behind accessors, plus two small
 * checks on records and ports.
 */
#include "library_state.h"

namespace tonalis {
namespace {
LibraryState theState;
Platform *thePlatform = nullptr;
} // namespace

LibraryState &state() { return theState; }
void resetState() { theState = LibraryState{}; }

void installSysExBlock(SysExBlock *block) {
    theState.sysex = block;
    if (block)
        block->header.data = block->data;
}

// This dereferences without a check, so installPlatform must run before any platform() call.
Platform &platform() { return *thePlatform; }
void installPlatform(Platform *platform) { thePlatform = platform; }

bool isXg(const EditorRecord &record) { return record.standard == TONALIS_XG; }
// Port 7 has a preset directory; ports 8 and -1 do not.
bool hasPresetDirectory(int16_t port) { return port >= 0 && port < kPresetPorts; }

} // namespace tonalis
