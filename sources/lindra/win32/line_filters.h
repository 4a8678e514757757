// A line's own filters: the source "lindraOut", which pushes the host's
// buffer into the chain as one sample, and the sink "lindraIn", which
// copies the chain's output back into the host's buffer.
#pragma once
#include <windows.h>
#include <strmif.h>
#include <cstdint>
#include "cursors.h"
#include "dshow/base_filter.h"
#include "dshow/pins.h"
#include "platform.h"

namespace lindra::win32 {

extern const CLSID kSourceClassId; // {A2DB4AE1-6AAE-11D2-A7A1-444553540000}
extern const CLSID kSinkClassId;   // {1F3063E0-6F1F-11D2-A7A1-444553540000}

// The connection type of every line at `sampleRate`; `block` holds its format.
AM_MEDIA_TYPE connectionType(uint32_t sampleRate, uint8_t (&block)[18]);
// The own pins' test of a type: 16-bit stereo PCM audio.
HRESULT checkConnectionType(const AM_MEDIA_TYPE &type);

class LineSourceFilter;

class LineSourcePin final : public dshow::OutputPin {
public:
    explicit LineSourcePin(LineSourceFilter &filter);

    HRESULT checkMediaType(const AM_MEDIA_TYPE &type) override;
    bool offeredType(int index, dshow::MediaType &type) override;

    void configure(uint32_t sampleRate, uint32_t maxBufferSize);
    // One host buffer as one sample into the connected input; a stopped or
    // unconnected source pushes nothing and answers success.
    PushAnswer push(const uint8_t *buffer, uint32_t bytes);

protected:
    // One buffer of the maximum buffer size; a smaller grant fails.
    HRESULT decideBufferSize(IMemAllocator *allocator, const ALLOCATOR_PROPERTIES &requirements) override;

private:
    dshow::CriticalSection pushLock_;
    SourceCursor cursor_;
};

class LineSourceFilter final : public dshow::BaseFilter {
public:
    LineSourceFilter();
    int pinCount() override { return 1; }
    dshow::BasePin *pin(int index) override { return index == 0 ? &pin_ : nullptr; }
    LineSourcePin &sourcePin() { return pin_; }

private:
    LineSourcePin pin_;
};

class LineSinkFilter;

class LineSinkPin final : public dshow::InputPin {
public:
    explicit LineSinkPin(LineSinkFilter &filter);
    HRESULT checkMediaType(const AM_MEDIA_TYPE &type) override;
    SinkCursor &cursor() { return cursor_; }

protected:
    // Copies what the call still expects; answers success in every case.
    HRESULT receive(IMediaSample *sample) override;

private:
    SinkCursor cursor_;
};

class LineSinkFilter final : public dshow::BaseFilter {
public:
    LineSinkFilter();
    int pinCount() override { return 1; }
    dshow::BasePin *pin(int index) override { return index == 0 ? &pin_ : nullptr; }
    LineSinkPin &sinkPin() { return pin_; }

private:
    LineSinkPin pin_;
};

} // namespace lindra::win32
