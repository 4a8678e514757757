// A DirectX audio plug-in in its simplest form: an in-place transform on
// interleaved 16-bit stereo PCM with one input pin "In" and one output pin
// "Out". It changes each sample it receives and hands the same sample on to
// the next filter, in the calling thread. A plug-in derives from it and
// supplies process().
#pragma once
#include <windows.h>
#include <strmif.h>
#include <cstdint>
#include "dshow/base_filter.h"
#include "dshow/pins.h"

namespace plugin_kit {

class InPlaceFilter : public dshow::BaseFilter {
public:
    explicit InPlaceFilter(const CLSID &classId);
    ~InPlaceFilter() override;

    int pinCount() override { return 2; }
    dshow::BasePin *pin(int index) override;

    // Whether the input takes `type`; by default 16-bit stereo PCM audio at
    // any rate. The output offers what the input took.
    virtual HRESULT checkInputType(const AM_MEDIA_TYPE &type);

protected:
    // The plug-in's work on `bytes` bytes of frames (left, right), in
    // place; returns how many bytes go on to the next filter.
    virtual uint32_t process(int16_t *samples, uint32_t bytes) = 0;
    // The rate of the input connection.
    uint32_t sampleRate();
    // One received sample: process() on its data, then on to the next
    // filter. A plug-in that needs more of the sample (its times) overrides
    // this and calls it.
    virtual HRESULT processSample(IMediaSample *sample);

private:
    class Input final : public dshow::InputPin {
    public:
        explicit Input(InPlaceFilter &filter) : InputPin(filter, L"In"), owner_(filter) {}
        HRESULT checkMediaType(const AM_MEDIA_TYPE &type) override { return owner_.checkInputType(type); }
        const AM_MEDIA_TYPE &connectionType() { return type_.get(); }

    protected:
        HRESULT receive(IMediaSample *sample) override { return owner_.processSample(sample); }

    private:
        InPlaceFilter &owner_;
    };

    class Output final : public dshow::OutputPin {
    public:
        explicit Output(InPlaceFilter &filter) : OutputPin(filter, L"Out"), owner_(filter) {}
        HRESULT checkMediaType(const AM_MEDIA_TYPE &type) override { return owner_.checkInputType(type); }

    protected:
        HRESULT decideBufferSize(IMemAllocator *allocator, const ALLOCATOR_PROPERTIES &requirements) override;

    private:
        InPlaceFilter &owner_;
    };

    Input input_;
    Output output_;
};

// 16-bit stereo PCM in a WAVEFORMATEX block: what InPlaceFilter takes.
bool isStereoPcm16(const AM_MEDIA_TYPE &type);

} // namespace plugin_kit
