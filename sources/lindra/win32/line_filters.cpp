/*
 * Builds the line's own DirectShow filters on the dshow pin base: a source filter whose output pin
 * pushes one host buffer into the chain, and a sink filter whose input pin hands what arrives to
 * its cursor. Both pins judge a proposed type with checkConnectionType, and the source offers the
 * single type that connectionType builds at the cursor's sample rate. configure and push take the
 * same pushLock_, so a new sample rate or buffer size never changes the cursor in the middle of a
 * push. Delivery into the chain runs under guarded, so an exception raised downstream becomes an
 * answer instead of ending the thread.
 */
#include "line_filters.h"
#include <uuids.h>
#include "audio_format.h"
#include "seh_guard.h"

namespace lindra::win32 {

const CLSID kSourceClassId = {0xA2DB4AE1, 0x6AAE, 0x11D2, {0xA7, 0xA1, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const CLSID kSinkClassId = {0x1F3063E0, 0x6F1F, 0x11D2, {0xA7, 0xA1, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {
constexpr const wchar_t *kSourcePinName = L"lindraOut Stream";
constexpr const wchar_t *kSinkPinName = L"LindraIn Pin";
} // namespace

// The returned type's pbFormat points into the caller's `block`, so the type is usable only while
// that array lives; subtype stays GUID_NULL and lSampleSize 0, leaving the wave format block to
// describe the samples.
AM_MEDIA_TYPE connectionType(uint32_t sampleRate, uint8_t (&block)[18]) {
    writeWaveFormat(block, sampleRate);
    AM_MEDIA_TYPE type{};
    type.majortype = MEDIATYPE_Audio;
    type.subtype = GUID_NULL;
    type.bFixedSizeSamples = TRUE;
    type.bTemporalCompression = FALSE;
    type.lSampleSize = 0;
    type.formattype = FORMAT_WaveFormatEx;
    type.cbFormat = sizeof block;
    type.pbFormat = block;
    return type;
}

// Only the fields the test needs are copied into MediaTypeFields; any refusal by
// acceptsConnectionType is reported as E_INVALIDARG.
HRESULT checkConnectionType(const AM_MEDIA_TYPE &type) {
    const MediaTypeFields fields{type.majortype == MEDIATYPE_Audio, type.bTemporalCompression != FALSE,
                                 type.bFixedSizeSamples != FALSE, type.pbFormat, type.cbFormat};
    return acceptsConnectionType(fields) ? S_OK : E_INVALIDARG;
}

LineSourceFilter::LineSourceFilter() : BaseFilter(kSourceClassId), pin_(*this) {}

LineSourcePin::LineSourcePin(LineSourceFilter &filter) : OutputPin(filter, kSourcePinName) {}

HRESULT LineSourcePin::checkMediaType(const AM_MEDIA_TYPE &type) { return checkConnectionType(type); }

// Exactly one type is offered, at the cursor's current sample rate; every other index ends the
// enumeration.
bool LineSourcePin::offeredType(int index, dshow::MediaType &type) {
    if (index != 0)
        return false;
    uint8_t block[kWaveFormatExSize];
    return SUCCEEDED(type.set(connectionType(cursor_.sampleRate(), block)));
}

// Holding pushLock_ here keeps the cursor from changing while push is filling a sample.
void LineSourcePin::configure(uint32_t sampleRate, uint32_t maxBufferSize) {
    dshow::ScopedLock guard(pushLock_);
    cursor_.configure(sampleRate, maxBufferSize);
}

// The receiver's requirements are ignored: one buffer of maxBufferSize bytes, alignment 1, no
// prefix. A size above MAXLONG cannot fit cbBuffer, so it fails; with 32768 requested and 16384
// granted the grant is too small and the result is E_FAIL.
HRESULT LineSourcePin::decideBufferSize(IMemAllocator *allocator, const ALLOCATOR_PROPERTIES &) {
    const uint32_t size = cursor_.maxBufferSize();
    if (size > static_cast<uint32_t>(MAXLONG))
        return E_FAIL;
    ALLOCATOR_PROPERTIES request{1, static_cast<LONG>(size), 1, 0}, granted{};
    const HRESULT hr = allocator->SetProperties(&request, &granted);
    if (FAILED(hr))
        return hr;
    return granted.cbBuffer < request.cbBuffer ? E_FAIL : S_OK;
}

// A stopped filter or unconnected pin ends the push before the cursor is touched; begin runs
// before the zero-byte check, so an empty buffer still resets the cursor but delivers no sample.
PushAnswer LineSourcePin::push(const uint8_t *buffer, uint32_t bytes) {
    dshow::ScopedLock guard(pushLock_);
    if (filter_.state() == State_Stopped || !connected())
        return PushAnswer::delivered;
    cursor_.begin(buffer, bytes);
    if (bytes == 0)
        return PushAnswer::delivered;
    IMediaSample *sample = nullptr;
    if (FAILED(getDeliveryBuffer(&sample)))
        return PushAnswer::failed;
    BYTE *data = nullptr;
    const LONG size = sample->GetSize();
    if (SUCCEEDED(sample->GetPointer(&data)) && size > 0) {
        SourceCursor::Filled filled = cursor_.fill(data, static_cast<uint32_t>(size));
        sample->SetActualDataLength(static_cast<LONG>(filled.bytes));
        sample->SetTime(&filled.start, &filled.end);
    }
    HRESULT delivered = E_FAIL;
    // delivered keeps E_FAIL if deliver never returned; guarded also turns a C++ throw into a
    // false return.
    const bool returned = guarded([&] { delivered = deliver(sample); });
    // The sample is released before the outcome is examined, so its reference is dropped on both
    // the raised and the returned path.
    sample->Release();
    if (!returned)
        return PushAnswer::raised;
    // Only S_OK counts as delivered; S_FALSE or any error from the receiver is reported as failed.
    return delivered == S_OK ? PushAnswer::delivered : PushAnswer::failed;
}

LineSinkFilter::LineSinkFilter() : BaseFilter(kSinkClassId), pin_(*this) {}

LineSinkPin::LineSinkPin(LineSinkFilter &filter) : InputPin(filter, kSinkPinName) {}

HRESULT LineSinkPin::checkMediaType(const AM_MEDIA_TYPE &type) { return checkConnectionType(type); }

// Only a positive data length with a readable pointer is copied; S_OK is answered in every case so
// the upstream filter keeps delivering.
HRESULT LineSinkPin::receive(IMediaSample *sample) {
    BYTE *data = nullptr;
    const LONG length = sample->GetActualDataLength();
    if (length > 0 && SUCCEEDED(sample->GetPointer(&data)))
        cursor_.receive(data, static_cast<uint32_t>(length));
    return S_OK;
}

} // namespace lindra::win32
