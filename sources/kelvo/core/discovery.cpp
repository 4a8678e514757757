/*
 * Builds the module table once for each life of the library. searchFolders lists the folders,
 * initModules lists the matching files in each one, and loadModule keeps a file only if its name
 * tag matches, it loads, every entry point is found and it has the dialog resource. Each kept
 * module gets a filled parameter block and its init call, and the table is then stably sorted by
 * name. A second call returns 1 without searching, until freeModules resets the library.
 */
#include "discovery.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include "library.h"
#include "platform.h"

namespace kelvo {
namespace {

constexpr uint16_t kReservedAtLoad = 0xFFFF;

// The trailing backslash is kept: "C:\FX\A.DLL" gives "C:\FX\", and a name without a backslash
// gives "", which searchFolders skips.
std::string folderOf(const std::string &fileName) {
    const size_t slash = fileName.rfind('\\');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// All fifteen addresses go into a local table first, so a module that lacks any entry point leaves
// its record untouched; the memcpy relies on init through saveRiff being contiguous, which
// library.h asserts.
bool lookUpEntryPoints(FxModule &module) {
    void *found[kEntryPointCount];
    for (uint32_t i = 0; i < kEntryPointCount; ++i) {
        found[i] = platform().getProcAddress(module.hLib, kEntryPointNames[i]);
        if (!found[i])
            return false;
    }
    std::memcpy(&module.init, found, sizeof found);
    return true;
}

void fillParameterBlock(FXPARAMS &params, const InitArguments &arguments) {
    // Every byte starts as kNoSet or kNotPlaced, so no track has a set or a position yet.
    std::memset(params.rgbTrackSet, kNoSet, sizeof params.rgbTrackSet);
    std::memset(params.rgbTrackOrder, kNotPlaced, sizeof params.rgbTrackOrder);
    params.reserved1382 = kReservedAtLoad;
    params.hWndOwner = static_cast<KELVO_HWND>(arguments.owner);
    params.dwParam6 = arguments.param6;
    params.wRate = KELVO_DEFAULT_RATE;
    params.dwParam3 = arguments.param3;
    params.dwParam4 = arguments.param4;
    params.dwParam5 = arguments.param5;
    params.lpfnFileSel = arguments.fileSel;
}

// Loads one file found in a folder, if it carries the tag and meets the
// contract; nothing of a rejected module is called.
void loadModule(const std::string &folder, std::string fileName, const InitArguments &arguments) {
    Platform &p = platform();
    // The tag is compared with the upper-cased name, so a lower-case letter as tag never matches.
    p.upperCase(fileName);
    if (!nameTagMatches(fileName, static_cast<char>(arguments.nameTag & 0xFF)))
        return;
    void *memory = nullptr;
    // allocateRecord returns the record and, through memory, the block to free; both are kept
    // because freeModules frees by block.
    auto *module = static_cast<FxModule *>(p.allocateRecord(sizeof(FxModule), memory));
    if (!module)
        return;
    module->hLib = p.loadLibrary(folder + fileName);
    if (!module->hLib) {
        p.freeRecord(memory);
        return;
    }
    if (!lookUpEntryPoints(*module) || !p.hasDialogResource(module->hLib, KELVO_DIALOG_RESOURCE)) {
        // The library is unloaded before the record that holds its handle is freed.
        p.freeLibrary(module->hLib);
        p.freeRecord(memory);
        return;
    }
    fillParameterBlock(module->params, arguments);
    module->init(&module->params);
    p.destroyInitWindow(module->hLib);
    // initModules checks count against kMaxModules before each call, so these slots are in range.
    library.modules[library.count] = module;
    library.memory[library.count] = memory;
    ++library.count;
}

// A module may leave szName without a zero; compare at most 23 characters.
bool nameBefore(const FxModule *a, const FxModule *b) {
    char nameA[KELVO_NAME_SIZE], nameB[KELVO_NAME_SIZE];
    copyText(nameA, sizeof nameA, a->params.szName);
    copyText(nameB, sizeof nameB, b->params.szName);
    // The order ignores case; because the sort is stable, modules whose names compare equal keep
    // their load order.
    return platform().compareNoCase(nameA, nameB) < 0;
}

} // namespace

std::vector<std::string> searchFolders(void *hModule) {
    Platform &p = platform();
    const std::string profile = p.getProfileString(KELVO_PROFILE_SECTION, KELVO_PROFILE_KEY);
    // A profile entry replaces the whole search: no registry folders are read and the library's
    // own folder is not added.
    if (!profile.empty())
        return {profile};
    std::vector<std::string> folders;
    for (int i = 1; i <= kRegistryFolders; ++i) {
        // A single-digit index, 1 to 9, keeps the formatted name no longer than the format string,
        // so the format's own size is enough.
        char valueName[sizeof KELVO_REGISTRY_VALUE];
        std::snprintf(valueName, sizeof valueName, KELVO_REGISTRY_VALUE, i);
        std::string folder;
        if (!p.readRegistryString(KELVO_REGISTRY_KEY, valueName, folder) || folder.empty())
            continue;
        // The trailing backslash lets the file pattern and the file names be appended directly.
        if (folder.back() != '\\')
            folder += '\\';
        folders.push_back(folder);
    }
    // Without a file name there is no folder: searching "" would list the
    // current directory instead.
    const std::string own = folderOf(p.getModuleFileName(hModule));
    if (!own.empty())
        folders.push_back(own);
    return folders;
}

bool nameTagMatches(const std::string &fileName, char tag) {
    const size_t stop = fileName.find('.');
    // A name that has no full stop or that starts with one never matches; for "REVERBX.DLL" and
    // tag 'X', the character before the stop is 'X'.
    return stop != std::string::npos && stop > 0 && fileName[stop - 1] == tag;
}

uint32_t initModules(const InitArguments &arguments) noexcept {
    // Only the first call searches; later calls return 1 at once, even if that search found no
    // module.
    if (library.initialised)
        return 1;
    library.initialised = true;
    try {
        for (const std::string &folder : searchFolders(arguments.hModule)) {
            for (const std::string &fileName : platform().findFiles(folder + KELVO_FILE_PATTERN)) {
                // At kMaxModules only this folder's listing stops; each later folder is still
                // listed but stops at this check.
                if (library.count == kMaxModules)
                    break;
                loadModule(folder, fileName, arguments);
            }
        }
    } catch (const std::exception &) {
        // Memory for names ran short: the search ends with what is loaded.
    }
    // The sort also runs after an exception, so the modules loaded so far are ordered; only
    // modules is sorted, while memory stays in load order.
    std::stable_sort(library.modules, library.modules + library.count, nameBefore);
    return 1;
}

} // namespace kelvo
