// The engine's platform operations on the real Win32 calls.
#include <windows.h>
#include <mmsystem.h>
#include "platform.h"

namespace tempra {
namespace {

class Win32Platform final : public Platform {
public:
    void midiOutShortMsg(void *outHandle, uint32_t message) override {
        ::midiOutShortMsg(static_cast<HMIDIOUT>(outHandle), message);
    }
    void postMessage(void *window, uint32_t message, uint32_t code, uint32_t value) override {
        ::PostMessageA(static_cast<HWND>(window), message, code, static_cast<LPARAM>(value));
    }
    uint32_t timeGetTime() override { return ::timeGetTime(); }
    bool queryPerformanceFrequency(uint64_t &frequency) override {
        LARGE_INTEGER value{};
        const BOOL ok = ::QueryPerformanceFrequency(&value);
        frequency = static_cast<uint64_t>(value.QuadPart);
        return ok != FALSE;
    }
};

Win32Platform win32Platform;

} // namespace

void installWin32Platform() { installPlatform(&win32Platform); }

} // namespace tempra
