// A memory allocator of the filter base. Memory and samples are made at the
// first commit and kept until the properties change or the allocator goes,
// so that taking and returning a sample never allocates and, while a sample
// is free, never waits in the kernel.
#pragma once
#include <windows.h>
#include <strmif.h>
#include <memory>
#include <vector>
#include "com.h"

namespace dshow {

class MediaSample;

class SampleAllocator final : public IMemAllocator {
public:
    // A new allocator with one reference.
    static HRESULT create(IMemAllocator **out);

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES *request, ALLOCATOR_PROPERTIES *actual) override;
    STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES *properties) override;
    STDMETHODIMP Commit() override;
    STDMETHODIMP Decommit() override;
    // Waits for a free sample unless AM_GBF_NOWAIT is given; the times are
    // not applied to the sample.
    STDMETHODIMP GetBuffer(IMediaSample **sample, REFERENCE_TIME *start, REFERENCE_TIME *end, DWORD flags) override;
    // Samples come back by themselves when their last reference goes.
    STDMETHODIMP ReleaseBuffer(IMediaSample *sample) override;

private:
    friend class MediaSample;
    SampleAllocator();
    ~SampleAllocator();
    void giveBack(MediaSample *sample);

    LONG refs_ = 1;
    CriticalSection lock_;
    CONDITION_VARIABLE sampleFreed_;
    ALLOCATOR_PROPERTIES properties_{};
    bool committed_ = false;
    LONG outstanding_ = 0;
    std::unique_ptr<BYTE[]> memory_;
    std::vector<std::unique_ptr<MediaSample>> samples_;
    std::vector<MediaSample *> free_; // capacity for every sample: giving back never allocates
};

class MediaSample final : public IMediaSample {
public:
    MediaSample(SampleAllocator &allocator, BYTE *data, LONG size);
    ~MediaSample();

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetPointer(BYTE **data) override;
    STDMETHODIMP_(LONG) GetSize() override;
    STDMETHODIMP GetTime(REFERENCE_TIME *start, REFERENCE_TIME *end) override;
    STDMETHODIMP SetTime(REFERENCE_TIME *start, REFERENCE_TIME *end) override;
    STDMETHODIMP IsSyncPoint() override;
    STDMETHODIMP SetSyncPoint(WINBOOL sync) override;
    STDMETHODIMP IsPreroll() override;
    STDMETHODIMP SetPreroll(WINBOOL preroll) override;
    STDMETHODIMP_(LONG) GetActualDataLength() override;
    STDMETHODIMP SetActualDataLength(LONG length) override;
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE **type) override;
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE *type) override;
    STDMETHODIMP IsDiscontinuity() override;
    STDMETHODIMP SetDiscontinuity(WINBOOL discontinuity) override;
    STDMETHODIMP GetMediaTime(LONGLONG *start, LONGLONG *end) override;
    STDMETHODIMP SetMediaTime(LONGLONG *start, LONGLONG *end) override;

private:
    friend class SampleAllocator;
    // Fresh state for the next taker: one reference, no times, no flags.
    void prepare();

    SampleAllocator &allocator_;
    LONG refs_ = 0;
    BYTE *const data_;
    const LONG size_;
    LONG length_ = 0;
    bool timeValid_ = false, endValid_ = false, mediaTimeValid_ = false;
    REFERENCE_TIME start_ = 0, end_ = 0;
    LONGLONG mediaStart_ = 0, mediaEnd_ = 0;
    bool sync_ = false, preroll_ = false, discontinuity_ = false;
    AM_MEDIA_TYPE *type_ = nullptr;
};

} // namespace dshow
