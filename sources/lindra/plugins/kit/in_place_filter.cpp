/*
 * Runs a plug-in's process() in place on each sample the input pin receives, then hands that same
 * sample on through the output pin. The input takes only 16-bit stereo PCM at any rate, and the
 * output uses the same check, so it offers only what the input took. The output asks for one
 * buffer of at least 16384 bytes.
 */
#include "in_place_filter.h"
#include <mmreg.h>
#include <uuids.h>
#include <algorithm>
#include "module.h"

namespace plugin_kit {

namespace {
constexpr LONG kOutputBufferSize = 16384; // the output hands on its input's samples; its own are spare
constexpr WORD kStereo = 2;
constexpr WORD kBits = 16;
} // namespace

// The block only has to be as large as PCMWAVEFORMAT, because the three fields read here all lie
// within it.
bool isStereoPcm16(const AM_MEDIA_TYPE &type) {
    if (type.majortype != MEDIATYPE_Audio || type.formattype != FORMAT_WaveFormatEx || !type.pbFormat ||
        type.cbFormat < sizeof(PCMWAVEFORMAT))
        return false;
    const auto &format = *reinterpret_cast<const WAVEFORMATEX *>(type.pbFormat);
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == kStereo && format.wBitsPerSample == kBits;
}

InPlaceFilter::InPlaceFilter(const CLSID &classId) : BaseFilter(classId), input_(*this), output_(*this) {
    objectCreated();
}

InPlaceFilter::~InPlaceFilter() { objectDestroyed(); }

dshow::BasePin *InPlaceFilter::pin(int index) {
    if (index == 0)
        return &input_;
    return index == 1 ? &output_ : nullptr;
}

HRESULT InPlaceFilter::checkInputType(const AM_MEDIA_TYPE &type) {
    return isStereoPcm16(type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

uint32_t InPlaceFilter::sampleRate() {
    dshow::ScopedLock guard(lock());
    const AM_MEDIA_TYPE &type = input_.connectionType();
    return type.pbFormat ? reinterpret_cast<const WAVEFORMATEX *>(type.pbFormat)->nSamplesPerSec : 0;
}

HRESULT InPlaceFilter::Output::decideBufferSize(IMemAllocator *allocator, const ALLOCATOR_PROPERTIES &requirements) {
    // Asks for one buffer, alignment 1 and no prefix; the size is the larger of the peer's request
    // and 16384, so a request of 4096 becomes 16384. The granted properties are not checked.
    ALLOCATOR_PROPERTIES request{1, std::max(requirements.cbBuffer, kOutputBufferSize), 1, 0}, granted{};
    return allocator->SetProperties(&request, &granted);
}

HRESULT InPlaceFilter::processSample(IMediaSample *sample) {
    if (state() == State_Stopped)
        return VFW_E_WRONG_STATE;
    BYTE *data = nullptr;
    const LONG length = sample->GetActualDataLength();
    // A zero length or a failed GetPointer skips process() but still delivers the sample. A count
    // above the length cannot grow the sample: with 256 bytes in and 100 kept, 100 bytes go on.
    if (length > 0 && SUCCEEDED(sample->GetPointer(&data))) {
        const uint32_t kept = process(reinterpret_cast<int16_t *>(data), static_cast<uint32_t>(length));
        sample->SetActualDataLength(static_cast<LONG>(std::min<uint32_t>(kept, static_cast<uint32_t>(length))));
    }
    return output_.deliver(sample);
}

} // namespace plugin_kit
