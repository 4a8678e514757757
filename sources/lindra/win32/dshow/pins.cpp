/*
 * Implements the pin base and its output and input kinds: connection, media type negotiation,
 * allocator choice and sample delivery. Pins forward AddRef and Release to their filter and guard
 * peer, type and allocator with the filter's lock. An output pin drives a connection: it picks a
 * type, records the peer, asks the input pin to ReceiveConnection, then agrees on an allocator
 * over IMemInputPin, undoing its side if a later step fails.
 */
#include "pins.h"
#include <cstring>
#include <cwchar>
#include <new>
#include "allocator.h"
#include "enumerators.h"

namespace dshow {

namespace {
// A type is fully specified when its major type and its format type are given.
bool fullySpecified(const AM_MEDIA_TYPE *type) {
    // Subtype is not required: a type with a GUID_NULL subtype but given major and format types
    // still counts as fully specified and skips negotiation in Connect.
    return type && type->majortype != GUID_NULL && type->formattype != GUID_NULL;
}
// Whether `candidate` has every part that `wanted` gives; a null `wanted` takes all.
bool matches(const AM_MEDIA_TYPE *wanted, const AM_MEDIA_TYPE &candidate) {
    // Example: a wanted type with only majortype set matches any candidate of that major type,
    // whatever its subtype and format type.
    return !wanted || ((wanted->majortype == GUID_NULL || wanted->majortype == candidate.majortype) &&
                       (wanted->subtype == GUID_NULL || wanted->subtype == candidate.subtype) &&
                       (wanted->formattype == GUID_NULL || wanted->formattype == candidate.formattype));
}
} // namespace

BasePin::BasePin(BaseFilter &filter, PIN_DIRECTION direction, const wchar_t *name)
    : filter_(filter), direction_(direction) {
    std::wcsncat(name_, name, MAX_PIN_NAME - 1);
}

BasePin::~BasePin() = default;

STDMETHODIMP BasePin::QueryInterface(REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPin)
        return handOut(out, static_cast<IPin *>(this));
    *out = nullptr;
    return E_NOINTERFACE;
}

// Pins have no count of their own: each reference on a pin is a reference on the filter, so a pin
// lives as long as its filter.
STDMETHODIMP_(ULONG) BasePin::AddRef() { return filter_.AddRef(); }
STDMETHODIMP_(ULONG) BasePin::Release() { return filter_.Release(); }

STDMETHODIMP BasePin::Connect(IPin *, const AM_MEDIA_TYPE *) { return E_UNEXPECTED; }
STDMETHODIMP BasePin::ReceiveConnection(IPin *, const AM_MEDIA_TYPE *) { return E_UNEXPECTED; }

// Takes the filter's lock so peer and state are checked together; the lock is reentrant, so
// callers already holding it can call this.
HRESULT BasePin::connectable() {
    ScopedLock guard(filter_.lock());
    if (peer_)
        return VFW_E_ALREADY_CONNECTED;
    if (filter_.state() != State_Stopped)
        return VFW_E_NOT_STOPPED;
    return S_OK;
}

// Records the peer and the connection type before the other side is asked, rechecking connectable
// under the same lock; endConnection undoes it.
HRESULT BasePin::beginConnection(IPin *peer, const AM_MEDIA_TYPE &type) {
    ScopedLock guard(filter_.lock());
    const HRESULT hr = connectable();
    if (FAILED(hr))
        return hr;
    if (FAILED(type_.set(type)))
        return E_OUTOFMEMORY;
    peer_.assign(peer);
    return S_OK;
}

// Calls breakConnection first so a derived pin drops its own connection state, such as its
// allocator, before the peer goes.
void BasePin::endConnection() {
    ScopedLock guard(filter_.lock());
    breakConnection();
    peer_.reset();
    type_.clear();
}

STDMETHODIMP BasePin::Disconnect() {
    ScopedLock guard(filter_.lock());
    if (filter_.state() != State_Stopped)
        return VFW_E_NOT_STOPPED;
    if (!peer_)
        return S_FALSE;
    endConnection();
    return S_OK;
}

bool BasePin::connected() {
    ScopedLock guard(filter_.lock());
    return static_cast<bool>(peer_);
}

STDMETHODIMP BasePin::ConnectedTo(IPin **pin) {
    if (!pin)
        return E_POINTER;
    ScopedLock guard(filter_.lock());
    *pin = peer_.get();
    if (!*pin)
        return VFW_E_NOT_CONNECTED;
    (*pin)->AddRef();
    return S_OK;
}

STDMETHODIMP BasePin::ConnectionMediaType(AM_MEDIA_TYPE *type) {
    if (!type)
        return E_POINTER;
    ScopedLock guard(filter_.lock());
    *type = AM_MEDIA_TYPE{};
    if (!peer_)
        return VFW_E_NOT_CONNECTED;
    return copyMediaType(*type, type_.get());
}

STDMETHODIMP BasePin::QueryPinInfo(PIN_INFO *info) {
    if (!info)
        return E_POINTER;
    info->pFilter = &filter_;
    filter_.AddRef();
    info->dir = direction_;
    std::wcscpy(info->achName, name_);
    return S_OK;
}

STDMETHODIMP BasePin::QueryDirection(PIN_DIRECTION *direction) {
    if (!direction)
        return E_POINTER;
    *direction = direction_;
    return S_OK;
}

STDMETHODIMP BasePin::QueryId(LPWSTR *id) {
    if (!id)
        return E_POINTER;
    const size_t bytes = (std::wcslen(name_) + 1) * sizeof(WCHAR);
    *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*id)
        return E_OUTOFMEMORY;
    std::memcpy(*id, name_, bytes);
    return S_OK;
}

STDMETHODIMP BasePin::QueryAccept(const AM_MEDIA_TYPE *type) {
    if (!type)
        return E_POINTER;
    return checkMediaType(*type) == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP BasePin::EnumMediaTypes(IEnumMediaTypes **types) {
    if (!types)
        return E_POINTER;
    *types = new (std::nothrow) MediaTypeEnumerator(*this, 0);
    return *types ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP BasePin::QueryInternalConnections(IPin **, ULONG *) { return E_NOTIMPL; }
STDMETHODIMP BasePin::EndOfStream() { return S_OK; }
STDMETHODIMP BasePin::BeginFlush() { return S_OK; }
STDMETHODIMP BasePin::EndFlush() { return S_OK; }
STDMETHODIMP BasePin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) { return S_OK; }

bool BasePin::offeredType(int, MediaType &) { return false; }

OutputPin::OutputPin(BaseFilter &filter, const wchar_t *name) : BasePin(filter, PINDIR_OUTPUT, name) {}

STDMETHODIMP OutputPin::Connect(IPin *receiver, const AM_MEDIA_TYPE *type) {
    if (!receiver)
        return E_POINTER;
    HRESULT hr = connectable();
    if (FAILED(hr))
        return hr;
    PIN_DIRECTION direction;
    if (FAILED(receiver->QueryDirection(&direction)) || direction != PINDIR_INPUT)
        return VFW_E_INVALID_DIRECTION;
    // A fully specified type is tried alone, with no fallback to the type lists.
    if (fullySpecified(type))
        return attemptConnection(receiver, *type);

    // Otherwise the pin's own offered types are tried in order, then the receiver's, each filtered
    // by the partial type if one was given; the first that both sides accept wins.
    MediaType own;
    for (int i = 0; offeredType(i, own); ++i)
        if (matches(type, own.get()) && SUCCEEDED(attemptConnection(receiver, own.get())))
            return S_OK;
    ComRef<IEnumMediaTypes> theirs;
    if (SUCCEEDED(receiver->EnumMediaTypes(theirs.put()))) {
        AM_MEDIA_TYPE *candidate = nullptr;
        // Next fetches one type at a time, and each candidate is freed whether or not it connects.
        while (theirs->Next(1, &candidate, nullptr) == S_OK) {
            const bool connectedNow = matches(type, *candidate) && SUCCEEDED(attemptConnection(receiver, *candidate));
            deleteMediaType(candidate);
            if (connectedNow)
                return S_OK;
        }
    }
    return VFW_E_NO_ACCEPTABLE_TYPES;
}

HRESULT OutputPin::attemptConnection(IPin *receiver, const AM_MEDIA_TYPE &type) {
    if (checkMediaType(type) != S_OK)
        return VFW_E_TYPE_NOT_ACCEPTED;
    HRESULT hr = beginConnection(receiver, type);
    if (FAILED(hr))
        return hr;
    hr = receiver->ReceiveConnection(this, &type);
    if (SUCCEEDED(hr)) {
        ComRef<IMemInputPin> input;
        hr = receiver->QueryInterface(IID_IMemInputPin, input.putVoid());
        // If the receiver accepted but offers no IMemInputPin or no allocator can be agreed, the
        // receiver is told to disconnect so both sides drop the half-made link.
        hr = FAILED(hr) ? VFW_E_NO_TRANSPORT : decideAllocator(input.get());
        if (FAILED(hr))
            receiver->Disconnect();
    }
    if (FAILED(hr)) {
        endConnection();
        return hr;
    }
    return S_OK;
}

HRESULT OutputPin::decideAllocator(IMemInputPin *input) {
    ALLOCATOR_PROPERTIES requirements{};
    input->GetAllocatorRequirements(&requirements); // optional; zeros when not given
    // The pin's own SampleAllocator is tried first; only if it cannot be sized or the input
    // refuses it is the input pin's allocator tried.
    ComRef<IMemAllocator> own;
    HRESULT hr = SampleAllocator::create(own.put());
    if (SUCCEEDED(hr))
        hr = tryAllocator(input, own.get(), requirements);
    if (FAILED(hr)) {
        ComRef<IMemAllocator> theirs;
        if (SUCCEEDED(input->GetAllocator(theirs.put())))
            hr = tryAllocator(input, theirs.get(), requirements);
    }
    return hr;
}

HRESULT OutputPin::tryAllocator(IMemInputPin *input, IMemAllocator *allocator,
                                const ALLOCATOR_PROPERTIES &requirements) {
    HRESULT hr = decideBufferSize(allocator, requirements);
    if (SUCCEEDED(hr))
        hr = input->NotifyAllocator(allocator, FALSE);
    if (FAILED(hr))
        return hr;
    // The input and allocator are stored only after the input accepted the allocator, under the
    // lock that guards connection state.
    ScopedLock guard(filter_.lock());
    input_.assign(input);
    allocator_.assign(allocator);
    return S_OK;
}

void OutputPin::breakConnection() {
    input_.reset();
    allocator_.reset();
}

// Called by the filter on leaving stopped; an unconnected pin has no allocator and succeeds
// without one.
HRESULT OutputPin::active() { return allocator_ ? allocator_->Commit() : S_OK; }

HRESULT OutputPin::inactive() { return allocator_ ? allocator_->Decommit() : S_OK; }

HRESULT OutputPin::getDeliveryBuffer(IMediaSample **sample) {
    if (!allocator_)
        return VFW_E_NOT_CONNECTED;
    return allocator_->GetBuffer(sample, nullptr, nullptr, 0);
}

HRESULT OutputPin::deliver(IMediaSample *sample) {
    if (!input_)
        return VFW_E_NOT_CONNECTED;
    return input_->Receive(sample);
}

InputPin::InputPin(BaseFilter &filter, const wchar_t *name) : BasePin(filter, PINDIR_INPUT, name) {}

STDMETHODIMP InputPin::QueryInterface(REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IMemInputPin)
        return handOut(out, static_cast<IMemInputPin *>(this));
    return BasePin::QueryInterface(iid, out);
}

STDMETHODIMP_(ULONG) InputPin::AddRef() { return BasePin::AddRef(); }
STDMETHODIMP_(ULONG) InputPin::Release() { return BasePin::Release(); }

// Checks in the same order as the connector: free and stopped, then direction, then type, before
// recording the connection.
STDMETHODIMP InputPin::ReceiveConnection(IPin *connector, const AM_MEDIA_TYPE *type) {
    if (!connector || !type)
        return E_POINTER;
    const HRESULT hr = connectable();
    if (FAILED(hr))
        return hr;
    PIN_DIRECTION direction;
    if (FAILED(connector->QueryDirection(&direction)) || direction != PINDIR_OUTPUT)
        return VFW_E_INVALID_DIRECTION;
    if (checkMediaType(*type) != S_OK)
        return VFW_E_TYPE_NOT_ACCEPTED;
    return beginConnection(connector, *type);
}

STDMETHODIMP InputPin::GetAllocator(IMemAllocator **allocator) {
    if (!allocator)
        return E_POINTER;
    ScopedLock guard(filter_.lock());
    // Creates an allocator on first request and keeps it, so repeated calls return the same one
    // until NotifyAllocator replaces it or the connection ends.
    if (!allocator_) {
        const HRESULT hr = SampleAllocator::create(allocator_.put());
        if (FAILED(hr)) {
            *allocator = nullptr;
            return hr;
        }
    }
    return handOut(reinterpret_cast<void **>(allocator), allocator_.get());
}

STDMETHODIMP InputPin::NotifyAllocator(IMemAllocator *allocator, WINBOOL) {
    if (!allocator)
        return E_POINTER;
    ScopedLock guard(filter_.lock());
    // The output pin's choice replaces whatever GetAllocator had created; the read-only flag is
    // ignored.
    allocator_.assign(allocator);
    return S_OK;
}

STDMETHODIMP InputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES *) { return E_NOTIMPL; }

STDMETHODIMP InputPin::Receive(IMediaSample *sample) {
    if (!sample)
        return E_POINTER;
    return receive(sample);
}

STDMETHODIMP InputPin::ReceiveMultiple(IMediaSample **samples, LONG count, LONG *processed) {
    if (!samples || !processed)
        return E_POINTER;
    *processed = 0;
    HRESULT hr = S_OK;
    // Stops at the first sample whose Receive does not return S_OK and returns that code;
    // processed counts only the samples before it.
    while (*processed < count && (hr = Receive(samples[*processed])) == S_OK)
        ++*processed;
    return hr;
}

STDMETHODIMP InputPin::ReceiveCanBlock() { return S_FALSE; }

void InputPin::breakConnection() { allocator_.reset(); }

} // namespace dshow
