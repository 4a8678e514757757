// A platform for the engine's native tests: records what the engine sends
// and posts, and lets the test set the clocks.
#pragma once
#include <cstdint>
#include <vector>
#include "engine.h"
#include "platform.h"

namespace tempra::test {

struct SentMessage {
    void *outHandle;
    uint32_t message;
    bool operator==(const SentMessage &) const = default;
};

struct PostedMessage {
    void *window;
    uint32_t message, code, value;
    bool operator==(const PostedMessage &) const = default;
};

class FakePlatform : public Platform {
public:
    std::vector<SentMessage> sent;
    std::vector<PostedMessage> posted;
    uint32_t nowMs = 0;
    uint64_t counterFrequency = 10000000;
    bool counterPresent = true;

    void midiOutShortMsg(void *outHandle, uint32_t message) override { sent.push_back({outHandle, message}); }
    void postMessage(void *window, uint32_t message, uint32_t code, uint32_t value) override {
        posted.push_back({window, message, code, value});
    }
    uint32_t timeGetTime() override { return nowMs; }
    bool queryPerformanceFrequency(uint64_t &frequency) override {
        frequency = counterPresent ? counterFrequency : 0;
        return counterPresent;
    }
};

// Installs a fresh fake platform and fresh engine globals for each test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        installPlatform(&fake);
        resetGlobals();
    }
    static void resetGlobals() {
        globals.currentPlayer = nullptr;
        globals.playBusy = 0;
        globals.recordBusy = 0;
        globals.punchPending = 0;
        globals.heldKeys = 0;
        globals.slotHighWater = 0;
        globals.lastTarget = 1;
        globals.counterFrequency = 0;
        globals.counterAvailable = 0;
        globals.minDelayUs = 0;
    }
    FakePlatform fake;
};

} // namespace tempra::test
