// What an example module tells the SDK about itself: its name and mark, its
// parameters and its sets. Portable: the settings codec and its tests use it
// without Windows.
#pragma once
#include <cstdint>
#include "kelvo.h"

constexpr uint32_t kxmMaxSets = 16;
constexpr uint32_t kxmMaxParameters = 8;

struct KxmParameter {
    const char *key; // key in the settings file, also the dialog's label
    int32_t minimum, maximum, initial;
};

struct KxmDescription {
    const char *name; // szName: at most 23 characters
    uint8_t mark[KELVO_MARK_SIZE];
    bool processSilence;
    uint32_t setCount; // 1 .. kxmMaxSets
    const KxmParameter *parameters;
    uint32_t parameterCount; // 1 .. kxmMaxParameters
    char chunkId[4];         // id of the module's chunks in its RIFF files
};

// The parameter values of one set.
struct KxmValues {
    int32_t value[kxmMaxParameters];
};

// The value clamped to the parameter's range.
int32_t kxmClamp(const KxmParameter &parameter, int64_t value);
// Every set at the parameters' initial values.
void kxmInitialValues(const KxmDescription &module, KxmValues *sets);
