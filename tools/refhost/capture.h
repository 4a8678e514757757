// Recording what tempra.dll sends and posts, with the counter time of each
// call: the library's imports of midiOutShortMsg, midiOutLongMsg and
// PostMessageA are pointed at recorders that pass every call on. This works
// with any MIDI output, or none (see captureOnlyOutput).
#pragma once
#include <windows.h>
#include <mmsystem.h>
#include <atomic>
#include <cstdint>
#include <vector>

class SendCapture {
public:
    enum Kind { Short, Long, Post };
    struct Entry {
        Kind kind;
        HMIDIOUT output;     // Short, Long
        uint32_t message;    // Short: the message; Post: the code (wParam)
        uint32_t value;      // Post: lParam
        size_t dataOffset;   // Long: its bytes in data()
        size_t dataLength;
        int64_t counter;     // QueryPerformanceCounter at the call
    };

    // Starts recording the calls of `library`; throws std::runtime_error
    // when its imports cannot be found. One capture at a time.
    explicit SendCapture(HMODULE library);
    ~SendCapture(); // puts the imports back
    SendCapture(const SendCapture &) = delete;
    SendCapture &operator=(const SendCapture &) = delete;

    // An output handle for a port without a device: what the library sends
    // to it is recorded and not passed on.
    static HMIDIOUT captureOnlyOutput(unsigned port);

    // What was recorded; read once the library no longer sends.
    std::vector<Entry> entries() const;
    const uint8_t *data(const Entry &entry) const { return data_.data() + entry.dataOffset; }
    size_t dropped() const { return dropped_.load(); }

    // Called by the recorders.
    void record(Kind kind, HMIDIOUT output, uint32_t message, uint32_t value, const void *bytes, size_t length);

private:
    HMODULE library_;
    std::vector<Entry> entries_;
    std::vector<uint8_t> data_;
    std::atomic<size_t> used_{0}, dataUsed_{0}, dropped_{0};
};
