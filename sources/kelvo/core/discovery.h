// kelvoInit: the search for module files, loading against the entry-point
// contract, and the sort of the module table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "kelvo.h"

namespace kelvo {

struct InitArguments {
    void *hModule; // the folder of its file is the last search place
    void *owner;
    uint32_t param3, param4, param5, param6;
    uint32_t nameTag; // only the low byte counts
    KELVOFILESELPROC fileSel;
};

constexpr int kRegistryFolders = 9; // FxPack1Path .. FxPack9Path

// The folders to search, in order, each ending as the file pattern is
// appended to it.
std::vector<std::string> searchFolders(void *hModule);
// True when the character before the first full stop of the (upper-cased)
// file name is the tag.
bool nameTagMatches(const std::string &fileName, char tag);
// Fills the module table; returns 1.
uint32_t initModules(const InitArguments &arguments) noexcept;

} // namespace kelvo
