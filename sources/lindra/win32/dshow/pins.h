// The pins of the filter base. A pin shares its filter's reference count
// and lock. Calls into the connected pin are made without holding the
// filter's lock, so that a peer that misbehaves cannot leave it held.
#pragma once
#include <windows.h>
#include <strmif.h>
#include "base_filter.h"
#include "com.h"
#include "media_type.h"

namespace dshow {

class BasePin : public IPin {
public:
    BasePin(BaseFilter &filter, PIN_DIRECTION direction, const wchar_t *name);
    virtual ~BasePin();
    BasePin(const BasePin &) = delete;
    BasePin &operator=(const BasePin &) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // Connecting belongs to the output pin, receiving a connection to the input.
    STDMETHODIMP Connect(IPin *receiver, const AM_MEDIA_TYPE *type) override;
    STDMETHODIMP ReceiveConnection(IPin *connector, const AM_MEDIA_TYPE *type) override;
    // Only while the filter is stopped; S_FALSE when not connected.
    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin **pin) override;
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE *type) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO *info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION *direction) override;
    STDMETHODIMP QueryId(LPWSTR *id) override;
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE *type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes **types) override;
    STDMETHODIMP QueryInternalConnections(IPin **pins, ULONG *count) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

    // S_OK if the pin takes this type.
    virtual HRESULT checkMediaType(const AM_MEDIA_TYPE &type) = 0;
    // The pin's preferred type number `index`; false past the last.
    virtual bool offeredType(int index, MediaType &type);
    // On the filter's move from stopped to paused and back, under its lock.
    virtual HRESULT active() { return S_OK; }
    virtual HRESULT inactive() { return S_OK; }

    const wchar_t *name() const { return name_; }
    bool connected();
    BaseFilter &filter() { return filter_; }

protected:
    // Where a connection that failed halfway or ended drops what it set up.
    virtual void breakConnection() {}
    // S_OK if the pin can take a connection now: unconnected, filter stopped.
    HRESULT connectable();
    // Records the connection, or fails if the pin cannot take one now.
    HRESULT beginConnection(IPin *peer, const AM_MEDIA_TYPE &type);
    void endConnection();

    BaseFilter &filter_;
    ComRef<IPin> peer_;
    MediaType type_;

private:
    const PIN_DIRECTION direction_;
    WCHAR name_[MAX_PIN_NAME] = {};
};

class OutputPin : public BasePin {
public:
    OutputPin(BaseFilter &filter, const wchar_t *name);

    // With a full type (major and format type given) only that type is
    // tried; otherwise the pin's own types and then the receiver's, each
    // matching what `type` gives.
    STDMETHODIMP Connect(IPin *receiver, const AM_MEDIA_TYPE *type) override;
    HRESULT active() override;
    HRESULT inactive() override;

    HRESULT getDeliveryBuffer(IMediaSample **sample);
    HRESULT deliver(IMediaSample *sample);

protected:
    // Sets the allocator's properties from the receiver's `requirements`.
    virtual HRESULT decideBufferSize(IMemAllocator *allocator, const ALLOCATOR_PROPERTIES &requirements) = 0;
    void breakConnection() override;

private:
    HRESULT attemptConnection(IPin *receiver, const AM_MEDIA_TYPE &type);
    // The pin's own allocator first; the receiver's if it refuses that one.
    HRESULT decideAllocator(IMemInputPin *input);
    HRESULT tryAllocator(IMemInputPin *input, IMemAllocator *allocator, const ALLOCATOR_PROPERTIES &requirements);

    ComRef<IMemInputPin> input_;
    ComRef<IMemAllocator> allocator_;
};

class InputPin : public BasePin, public IMemInputPin {
public:
    InputPin(BaseFilter &filter, const wchar_t *name);

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP ReceiveConnection(IPin *connector, const AM_MEDIA_TYPE *type) override;

    STDMETHODIMP GetAllocator(IMemAllocator **allocator) override;
    STDMETHODIMP NotifyAllocator(IMemAllocator *allocator, WINBOOL readOnly) override;
    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES *properties) override;
    STDMETHODIMP Receive(IMediaSample *sample) override;
    STDMETHODIMP ReceiveMultiple(IMediaSample **samples, LONG count, LONG *processed) override;
    STDMETHODIMP ReceiveCanBlock() override;

protected:
    virtual HRESULT receive(IMediaSample *sample) = 0;
    void breakConnection() override;

private:
    ComRef<IMemAllocator> allocator_;
};

} // namespace dshow
