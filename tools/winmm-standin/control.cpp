// The log and the control functions that tests call.
#include <cstring>
#include "state.h"

namespace standin {

// The single State is a function-local static, so it is built on first use by whichever code calls
// first.
State &state() {
    static State instance;
    return instance;
}

double counterMicroseconds() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    // Counter ticks are scaled to microseconds: at a 10 MHz frequency, 25,000,000 ticks give
    // 2,500,000 µs.
    return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

uint32_t currentMs() {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // While time is frozen, the test's value comes back unchanged, so every caller of timeGetTime
    // sees the same ms until standinReset.
    if (s.timeFrozen)
        return s.frozenMs;
    // The value is truncated to whole milliseconds and then cut to 32 bits, so it wraps after 2^32
    // ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(counterMicroseconds() / 1000.0));
}

void notifyClient(const Client &client, HANDLE device, UINT message, DWORD_PTR p1, DWORD_PTR p2) {
    // The callback-type bits of the open flags choose how the client hears of the event; any other
    // type, such as CALLBACK_NULL, gets nothing.
    switch (client.flags & CALLBACK_TYPEMASK) {
    case CALLBACK_FUNCTION:
        if (client.callback)
            reinterpret_cast<void(CALLBACK *)(HANDLE, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)>(client.callback)(
                device, message, client.instance, p1, p2);
        break;
    case CALLBACK_WINDOW:
        // Window and thread clients get the device handle as wParam and p1 as lParam; p2 is not
        // delivered.
        PostMessageA(reinterpret_cast<HWND>(client.callback), message, reinterpret_cast<WPARAM>(device), p1);
        break;
    case CALLBACK_THREAD:
        PostThreadMessageA(static_cast<DWORD>(client.callback), message, reinterpret_cast<WPARAM>(device), p1);
        break;
    case CALLBACK_EVENT:
        SetEvent(reinterpret_cast<HANDLE>(client.callback));
        break;
    default:
        break;
    }
}

} // namespace standin

using namespace standin;

extern "C" void WINAPI standinReset(void) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.entries.clear();
    s.data.clear();
    s.timeFrozen = false;
    s.wavePositionFixed = false;
    s.holdLongMessages = false;
    // Held headers are dropped without being completed, so they keep MHDR_INQUEUE and their owner
    // gets no MOM_DONE; open devices, their callbacks and the stored wave position value stay as
    // they are.
    s.held.clear();
}

extern "C" uint32_t WINAPI standinLogCount(void) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return static_cast<uint32_t>(s.entries.size());
}

extern "C" BOOL WINAPI standinLogEntry(uint32_t index, StandinEntry *entry) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (index >= s.entries.size() || !entry)
        return FALSE;
    *entry = s.entries[index];
    return TRUE;
}

extern "C" uint32_t WINAPI standinLogData(uint32_t index, uint8_t *buffer, uint32_t size) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    if (index >= s.data.size())
        return 0;
    const std::vector<uint8_t> &bytes = s.data[index];
    // A null buffer only reports the length, so callers ask for the size first and then copy. At
    // most size bytes are copied, and short-message entries have no bytes.
    if (buffer)
        std::memcpy(buffer, bytes.data(), size < bytes.size() ? size : bytes.size());
    return static_cast<uint32_t>(bytes.size());
}

extern "C" void WINAPI standinFreezeTime(uint32_t ms) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.timeFrozen = true;
    s.frozenMs = ms;
}

extern "C" void WINAPI standinSetWavePosition(uint32_t samples) {
    State &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.wavePositionFixed = true;
    s.wavePosition = samples;
}
