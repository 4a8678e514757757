// Fake effect modules for the native tests: up to 64 of them, each with the
// sixteen entry points as real functions that log every call to one shared
// event list ("A.START 3") and behave as a simple module would.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "kelvo.h"

namespace kelvo::test {

constexpr int kFakeModules = 64;
constexpr uint32_t kFakeSets = 8; // sets a fake module hands out by default

struct FakeModule {
    std::string label;               // names the module in the event list
    std::string name;                // written to szName by KELVOINIT
    uint8_t mark[KELVO_MARK_SIZE]{};
    uint32_t processSilence = 0;
    uint32_t startResult = 1;
    // Answers of KELVOLOCK, in order; once they are used up, the lowest free
    // of kFakeSets sets, then KELVO_NONE.
    std::vector<uint16_t> lockAnswers;
    bool reserved[256]{};
    FXPARAMS *params = nullptr;
    // What each KELVOFX call found: the buffer address and the owner, track
    // and title seen by the last dialog call.
    std::vector<void *> buffers;
    KELVO_HWND ownerAtDialog = nullptr;
};

// The shared event list, in call order; the fake platform logs into it too.
std::vector<std::string> &events();
FakeModule &fakeModule(int slot);
// Address of the named entry point of a fake module; null for other names.
void *fakeEntryPoint(int slot, const std::string &name);
// Fresh modules and an empty event list.
void resetFakeModules();

} // namespace kelvo::test
