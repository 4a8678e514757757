// The engine's platform operations on the real Win32 calls.
#include <windows.h>
#include <mmsystem.h>
#include "metronome.h"
#include "platform.h"
#include "speaker.h"

namespace tempra {
namespace {

void CALLBACK noteOffTimer(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) { noteOffProc(id, user); }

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
    void midiOutLongMsg(void *outHandle, void *header) override {
        ::midiOutLongMsg(static_cast<HMIDIOUT>(outHandle), static_cast<LPMIDIHDR>(header), sizeof(MIDIHDR));
    }
    uint32_t timeSetEvent(uint32_t delayMs, uint32_t resolutionMs, uintptr_t user) override {
        return ::timeSetEvent(delayMs, resolutionMs, noteOffTimer, user, TIME_ONESHOT);
    }
    void timeKillEvent(uint32_t id) override { ::timeKillEvent(id); }
    void speakerTone(uint32_t divisor) override { tempra::speakerTone(divisor); }
    void speakerSilence() override { tempra::speakerSilence(); }
    void *globalAlloc(uint32_t bytes, uint32_t &handle) override {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        if (!block)
            return nullptr;
        void *address = ::GlobalLock(block);
        if (!address) {
            ::GlobalFree(block);
            return nullptr;
        }
        handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
        return address;
    }
    void globalFree(uint32_t handle) override {
        HGLOBAL block = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(handle));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
};

Win32Platform win32Platform;

} // namespace

void installWin32Platform() { installPlatform(&win32Platform); }

} // namespace tempra
