/*
 * Moves audio between host buffers and samples. SourceCursor copies host bytes into samples and
 * stamps each with a running stream time. SinkCursor copies output into an armed target under its
 * lock. begin must come before fill for each push, and arm before receive.
 */
#include "cursors.h"
#include <algorithm>
#include <cstring>
#include "audio_format.h"

namespace lindra {

uint32_t durationMs(uint32_t bytes, uint32_t sampleRate) {
    const uint64_t bytesPerSecond = uint64_t{sampleRate} * kBlockAlign;
    if (bytesPerSecond == 0)
        return 0;
    // For example, 1000 bytes at 44100 Hz is 1000000 / 176400 = 5 ms, cut from 5.67; the fraction
    // is dropped per sample, not carried.
    return static_cast<uint32_t>(uint64_t{bytes} * 1000 / bytesPerSecond);
}

void SourceCursor::configure(uint32_t sampleRate, uint32_t maxBufferSize) {
    sampleRate_ = sampleRate;
    maxBufferSize_ = maxBufferSize;
}

void SourceCursor::begin(const uint8_t *host, uint32_t bytes) {
    host_ = host;
    remaining_ = bytes;
}

SourceCursor::Filled SourceCursor::fill(uint8_t *sample, uint32_t size) {
    // A zero-size sample gets an empty span at the current time, and the stream time does not
    // move.
    if (size == 0)
        return {0, streamTime_, streamTime_};
    const uint32_t n = std::min(size, remaining_);
    std::memcpy(sample, host_, n);
    host_ += n;
    remaining_ -= n;
    const int64_t start = streamTime_;
    streamTime_ = start + int64_t{durationMs(n, sampleRate_)} * kUnitsPerMillisecond;
    return {n, start, streamTime_};
}

void SinkCursor::arm(uint8_t *target, uint32_t bytes) {
    std::lock_guard guard(lock_);
    target_ = target;
    // A null target forces remaining to 0, so receive drops everything until the next arm.
    remaining_ = target ? bytes : 0;
}

uint32_t SinkCursor::receive(const uint8_t *data, uint32_t length) {
    std::lock_guard guard(lock_);
    if (length == 0 || remaining_ == 0 || !data)
        return 0;
    const uint32_t n = std::min(length, remaining_);
    std::memcpy(target_, data, n);
    target_ += n;
    remaining_ -= n;
    return n;
}

} // namespace lindra
