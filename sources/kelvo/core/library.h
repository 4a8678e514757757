// The module table and the library-wide state, shared by discovery, routing,
// processing and the dialog exports.
#pragma once
#include <cstddef>
#include <cstdint>
#include "kelvo.h"

namespace kelvo {

constexpr uint16_t kMaxModules = KELVO_MAX_MODULES;
constexpr uint32_t kTracks = KELVO_TRACKS;
constexpr uint32_t kPositions = KELVO_POSITIONS;
constexpr uint16_t kHighestSet = KELVO_HIGHEST_SET;
constexpr uint8_t kNoSet = KELVO_NO_SET;
constexpr uint8_t kNotPlaced = KELVO_NOT_PLACED;
constexpr uint16_t kNone = KELVO_NONE;
constexpr uint32_t kEntryPointCount = 15;

#pragma pack(push, 1)
// The record of one loaded module: one zero-filled block, locked in place
// for the module's life; `params` is the block the module keeps a pointer to.
struct FxModule {
    void *hLib;
    // The entry points, in the order they are looked up (kEntryPointNames).
    KELVOINITPROC init;
    KELVOSTARTPROC start;
    KELVOSETCALLPROC stop;
    KELVOPARAMSETPROC set;
    KELVOPARAMGETPROC get;
    KELVOFXPROC fx;
    KELVOSETCALLPROC dialogOpen;
    KELVOSETCALLPROC dialogClose;
    KELVOVOIDPROC lock;
    KELVOSETCALLPROC reset;
    KELVOVALUEPROC load;
    KELVOVALUEPROC save;
    KELVOVOIDPROC freq;
    KELVOVALUEPROC loadRiff;
    KELVOVALUEPROC saveRiff;
    FXPARAMS params;
};
#pragma pack(pop)
static_assert(offsetof(FxModule, params) - offsetof(FxModule, init) == kEntryPointCount * sizeof(void *),
              "the entry points are one contiguous table");

// Entry-point names in the order of FxModule's fields.
extern const char *const kEntryPointNames[kEntryPointCount];
constexpr const char *kPresetEntryPoint = "KELVOPSTOPEN";

struct Library {
    FxModule *modules[kMaxModules]; // 0 .. count-1 sorted by name
    void *memory[kMaxModules];      // the blocks to free, in load order
    uint16_t count;
    uint8_t processed[kTracks];     // per track: a module is started for it
    void *instance;                 // the library's own module handle
    bool initialised;               // kelvoInit ran and kelvoFree did not yet
};
extern Library library;

inline uint16_t lowWord(uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }

// The module at a 16-bit index; null when the index names no module.
inline FxModule *moduleAt(uint32_t index) {
    const uint16_t i = lowWord(index);
    return i < library.count ? library.modules[i] : nullptr;
}

// The track of a 16-bit track argument, or -1 beyond the track tables.
inline int trackOf(uint32_t track) {
    const uint16_t t = lowWord(track);
    return t < kTracks ? t : -1;
}

// Copies at most size-1 characters of text (null = "") and a zero into
// dest; returns false when text did not fit whole.
bool copyText(char *dest, size_t size, const char *text);

// kelvoFree, kelvoGetNumber, kelvoGetName, kelvoGetMark, kelvoChangeRate.
void freeModules() noexcept;
uint16_t moduleCount() noexcept;
char *moduleName(uint32_t module, char *dest) noexcept;
void moduleMark(uint32_t module, uint8_t *dest) noexcept;
void changeRate(uint32_t rate) noexcept;

} // namespace kelvo
