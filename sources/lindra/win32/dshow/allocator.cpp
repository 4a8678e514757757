/*
 * Gives out media samples from one block of memory, which Commit carves into cBuffers aligned
 * buffers. SetProperties takes new sizes only while decommitted with no sample out, and it drops
 * the old memory. Commit fills a free list with the samples, and GetBuffer takes from that list,
 * waiting on a condition variable while it is empty. Each sample out holds a reference on its
 * allocator; when the sample's own count reaches zero, giveBack puts it back on the list, wakes
 * one waiter and drops that reference.
 */
#include "allocator.h"
#include <new>
#include "media_type.h"

namespace dshow {

namespace {
// Zero and negatives fail. For example, 4 & 3 is 0, so 4 passes, while 6 & 5 is 4, so 6 fails.
bool powerOfTwo(LONG value) { return value > 0 && (value & (value - 1)) == 0; }
} // namespace

HRESULT SampleAllocator::create(IMemAllocator **out) {
    if (!out)
        return E_POINTER;
    *out = new (std::nothrow) SampleAllocator();
    return *out ? S_OK : E_OUTOFMEMORY;
}

SampleAllocator::SampleAllocator() { InitializeConditionVariable(&sampleFreed_); }
SampleAllocator::~SampleAllocator() = default;

STDMETHODIMP SampleAllocator::QueryInterface(REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMemAllocator)
        return handOut(out, this);
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) SampleAllocator::AddRef() { return InterlockedIncrement(&refs_); }

STDMETHODIMP_(ULONG) SampleAllocator::Release() {
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0)
        delete this;
    return refs;
}

STDMETHODIMP SampleAllocator::SetProperties(ALLOCATOR_PROPERTIES *request, ALLOCATOR_PROPERTIES *actual) {
    if (!request || !actual)
        return E_POINTER;
    // These checks run before the lock is taken. A cbAlign of 0 also fails here, and Commit
    // divides by cbAlign.
    if (request->cBuffers <= 0 || request->cbBuffer <= 0 || request->cbPrefix < 0)
        return E_INVALIDARG;
    if (!powerOfTwo(request->cbAlign))
        return VFW_E_BADALIGN;
    ScopedLock guard(lock_);
    if (committed_)
        return VFW_E_ALREADY_COMMITTED;
    if (outstanding_)
        return VFW_E_BUFFERS_OUTSTANDING;
    properties_ = *request;
    // The memory of the old properties goes; the next commit makes new.
    free_.clear();
    samples_.clear();
    memory_.reset();
    *actual = properties_;
    return S_OK;
}

STDMETHODIMP SampleAllocator::GetProperties(ALLOCATOR_PROPERTIES *properties) {
    if (!properties)
        return E_POINTER;
    ScopedLock guard(lock_);
    *properties = properties_;
    return S_OK;
}

STDMETHODIMP SampleAllocator::Commit() {
    ScopedLock guard(lock_);
    if (committed_)
        return S_OK;
    // Only a successful SetProperties makes cBuffers nonzero, because it rejects zero.
    if (properties_.cBuffers == 0)
        return VFW_E_SIZENOTSET;
    // Memory survives Decommit, so a later Commit reuses it along with the samples already on
    // free_.
    if (!memory_) {
        // Each sample takes its prefix plus its buffer, rounded up to the alignment: prefix 8,
        // buffer 100 and align 16 give a stride of 112. The extra cbAlign bytes leave room to
        // round the first data pointer, placed after its prefix, up to the alignment.
        const size_t stride = (static_cast<size_t>(properties_.cbPrefix) + properties_.cbBuffer +
                               properties_.cbAlign - 1) / properties_.cbAlign * properties_.cbAlign;
        const size_t bytes = stride * properties_.cBuffers + properties_.cbAlign;
        try {
            memory_.reset(new BYTE[bytes]);
            auto base = reinterpret_cast<uintptr_t>(memory_.get()) + properties_.cbPrefix;
            base = (base + properties_.cbAlign - 1) / properties_.cbAlign * properties_.cbAlign;
            for (LONG i = 0; i < properties_.cBuffers; ++i)
                samples_.push_back(std::make_unique<MediaSample>(
                    *this, reinterpret_cast<BYTE *>(base + stride * i), properties_.cbBuffer));
            // The reserve happens inside the try, so the push_backs that follow cannot throw. A
            // bad_alloc before that point drops the samples made so far and the memory.
            free_.reserve(samples_.size());
        } catch (const std::bad_alloc &) {
            samples_.clear();
            memory_.reset();
            return E_OUTOFMEMORY;
        }
        for (auto &sample : samples_)
            free_.push_back(sample.get());
    }
    committed_ = true;
    return S_OK;
}

STDMETHODIMP SampleAllocator::Decommit() {
    ScopedLock guard(lock_);
    committed_ = false;
    WakeAllConditionVariable(&sampleFreed_); // waiters answer VFW_E_NOT_COMMITTED
    return S_OK;
}

STDMETHODIMP SampleAllocator::GetBuffer(IMediaSample **sample, REFERENCE_TIME *, REFERENCE_TIME *, DWORD flags) {
    if (!sample)
        return E_POINTER;
    *sample = nullptr;
    MediaSample *taken = nullptr;
    {
        ScopedLock guard(lock_);
        // committed_ is checked again after each wake, so a Decommit during the wait ends it with
        // VFW_E_NOT_COMMITTED. With AM_GBF_NOWAIT an empty list answers VFW_E_TIMEOUT instead of
        // waiting.
        for (;;) {
            if (!committed_)
                return VFW_E_NOT_COMMITTED;
            if (!free_.empty())
                break;
            if (flags & AM_GBF_NOWAIT)
                return VFW_E_TIMEOUT;
            SleepConditionVariableCS(&sampleFreed_, lock_.native(), INFINITE);
        }
        // Free samples are taken last in, first out, so the sample returned most recently is
        // reused first.
        taken = free_.back();
        free_.pop_back();
        ++outstanding_;
    }
    AddRef(); // each sample out keeps its allocator
    taken->prepare();
    *sample = taken;
    return S_OK;
}

STDMETHODIMP SampleAllocator::ReleaseBuffer(IMediaSample *) { return E_NOTIMPL; }

// Runs when a sample's count reaches zero. Release comes after the lock's scope ends, because
// dropping the sample's reference can delete the allocator and its lock.
void SampleAllocator::giveBack(MediaSample *sample) {
    {
        ScopedLock guard(lock_);
        free_.push_back(sample);
        --outstanding_;
        WakeConditionVariable(&sampleFreed_);
    }
    Release();
}

MediaSample::MediaSample(SampleAllocator &allocator, BYTE *data, LONG size)
    : allocator_(allocator), data_(data), size_(size) {}

MediaSample::~MediaSample() { deleteMediaType(type_); }

void MediaSample::prepare() {
    // Sets the data length to the full size, clears the times and flags and removes any media
    // type, whatever the sample carried on its previous use.
    refs_ = 1;
    length_ = size_;
    timeValid_ = endValid_ = mediaTimeValid_ = false;
    sync_ = preroll_ = discontinuity_ = false;
    deleteMediaType(type_);
    type_ = nullptr;
}

STDMETHODIMP MediaSample::QueryInterface(REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMediaSample)
        return handOut(out, this);
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) MediaSample::AddRef() { return InterlockedIncrement(&refs_); }

STDMETHODIMP_(ULONG) MediaSample::Release() {
    const LONG refs = InterlockedDecrement(&refs_);
    // refs is a local, so returning it touches no member after giveBack.
    if (refs == 0)
        allocator_.giveBack(this); // may end the allocator and this sample with it
    return refs;
}

STDMETHODIMP MediaSample::GetPointer(BYTE **data) {
    if (!data)
        return E_POINTER;
    *data = data_;
    return S_OK;
}

STDMETHODIMP_(LONG) MediaSample::GetSize() { return size_; }

STDMETHODIMP MediaSample::GetTime(REFERENCE_TIME *start, REFERENCE_TIME *end) {
    if (!start || !end)
        return E_POINTER;
    if (!timeValid_)
        return VFW_E_SAMPLE_TIME_NOT_SET;
    *start = start_;
    // With only a start set, the end comes back as start + 1 along with VFW_S_NO_STOP_TIME.
    if (!endValid_) {
        *end = start_ + 1;
        return VFW_S_NO_STOP_TIME;
    }
    *end = end_;
    return S_OK;
}

STDMETHODIMP MediaSample::SetTime(REFERENCE_TIME *start, REFERENCE_TIME *end) {
    // A null start clears both times, and an end counts only together with a start.
    timeValid_ = start != nullptr;
    endValid_ = timeValid_ && end != nullptr;
    if (timeValid_)
        start_ = *start;
    if (endValid_)
        end_ = *end;
    return S_OK;
}

STDMETHODIMP MediaSample::IsSyncPoint() { return sync_ ? S_OK : S_FALSE; }
STDMETHODIMP MediaSample::SetSyncPoint(WINBOOL sync) {
    sync_ = sync != FALSE;
    return S_OK;
}
STDMETHODIMP MediaSample::IsPreroll() { return preroll_ ? S_OK : S_FALSE; }
STDMETHODIMP MediaSample::SetPreroll(WINBOOL preroll) {
    preroll_ = preroll != FALSE;
    return S_OK;
}
STDMETHODIMP_(LONG) MediaSample::GetActualDataLength() { return length_; }

STDMETHODIMP MediaSample::SetActualDataLength(LONG length) {
    // Accepts lengths from 0 to the buffer size; any other value leaves the length unchanged.
    if (length < 0 || length > size_)
        return VFW_E_BUFFER_OVERFLOW;
    length_ = length;
    return S_OK;
}

STDMETHODIMP MediaSample::GetMediaType(AM_MEDIA_TYPE **type) {
    if (!type)
        return E_POINTER;
    *type = nullptr;
    if (!type_)
        return S_FALSE;
    *type = newMediaType(*type_);
    return *type ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP MediaSample::SetMediaType(AM_MEDIA_TYPE *type) {
    deleteMediaType(type_);
    type_ = nullptr;
    if (!type)
        return S_OK;
    type_ = newMediaType(*type);
    return type_ ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP MediaSample::IsDiscontinuity() { return discontinuity_ ? S_OK : S_FALSE; }
STDMETHODIMP MediaSample::SetDiscontinuity(WINBOOL discontinuity) {
    discontinuity_ = discontinuity != FALSE;
    return S_OK;
}

STDMETHODIMP MediaSample::GetMediaTime(LONGLONG *start, LONGLONG *end) {
    if (!start || !end)
        return E_POINTER;
    if (!mediaTimeValid_)
        return VFW_E_MEDIA_TIME_NOT_SET;
    *start = mediaStart_;
    *end = mediaEnd_;
    return S_OK;
}

STDMETHODIMP MediaSample::SetMediaTime(LONGLONG *start, LONGLONG *end) {
    // Valid only when both pointers are given; otherwise the earlier values stay stored, but
    // GetMediaTime reports them as unset.
    mediaTimeValid_ = start && end;
    if (mediaTimeValid_) {
        mediaStart_ = *start;
        mediaEnd_ = *end;
    }
    return S_OK;
}

} // namespace dshow
