// The two ends of a line's buffer path, shared by the platform's own
// filters and the fake graph of the tests: the source side reads the host's
// bytes into a sample and keeps the stream time, the sink side copies the
// chain's output back into the host's buffer.
#pragma once
#include <cstdint>
#include <mutex>

namespace lindra {

constexpr int64_t kUnitsPerMillisecond = 10000; // stream time is in 100-ns units

// Whole milliseconds of `bytes` of audio at `sampleRate`, truncated. Computed
// in 64 bits, so that buffers of more than 4 MB and high rates keep exact
// times; a rate of 0 has no duration.
uint32_t durationMs(uint32_t bytes, uint32_t sampleRate);

class SourceCursor {
public:
    struct Filled {
        uint32_t bytes;      // copied into the sample; 0 = the sample was left alone
        int64_t start, end;  // the sample's time stamps
    };

    // Copied from the library's settings before every graph build.
    void configure(uint32_t sampleRate, uint32_t maxBufferSize);
    uint32_t sampleRate() const { return sampleRate_; }
    uint32_t maxBufferSize() const { return maxBufferSize_; }

    // The host's buffer of the current push.
    void begin(const uint8_t *host, uint32_t bytes);
    // Copies min(size, remaining) host bytes into a sample of `size` bytes
    // and advances the stream time by their truncated millisecond duration.
    Filled fill(uint8_t *sample, uint32_t size);

    int64_t streamTime() const { return streamTime_; }
    uint32_t remaining() const { return remaining_; }

private:
    int64_t streamTime_ = 0; // start of the next sample; never reset
    uint32_t sampleRate_ = 0;
    uint32_t maxBufferSize_ = 0;
    uint32_t remaining_ = 0;
    const uint8_t *host_ = nullptr;
};

class SinkCursor {
public:
    // Where output goes during one call; disarm() makes later output drop.
    void arm(uint8_t *target, uint32_t bytes);
    void disarm() { arm(nullptr, 0); }
    // Copies min(length, remaining) bytes of output to the target and
    // advances it; returns the bytes copied (0 = dropped).
    uint32_t receive(const uint8_t *data, uint32_t length);

private:
    std::mutex lock_; // the sink's lock: output may come from a plug-in's thread
    uint8_t *target_ = nullptr;
    uint32_t remaining_ = 0;
};

} // namespace lindra
