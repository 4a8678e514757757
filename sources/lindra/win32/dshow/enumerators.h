// The pin and media-type enumerators of the filter base.
#pragma once
#include <windows.h>
#include <strmif.h>

namespace dshow {

class BaseFilter;
class BasePin;

class PinEnumerator final : public IEnumPins {
public:
    PinEnumerator(BaseFilter &filter, int position);
    ~PinEnumerator();

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Next(ULONG count, IPin **pins, ULONG *fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumPins **clone) override;

private:
    LONG refs_ = 1;
    // Referenced, not copied: the constructor takes a reference on the filter and the destructor
    // drops it.
    BaseFilter &filter_;
    // Index of the next pin Next returns; may equal pinCount() once the end is reached.
    int position_;
};

class MediaTypeEnumerator final : public IEnumMediaTypes {
public:
    // position is the index of the first type handed out, 0 for a new enumerator and the source's
    // position for a clone.
    MediaTypeEnumerator(BasePin &pin, int position);
    ~MediaTypeEnumerator();

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Next(ULONG count, AM_MEDIA_TYPE **types, ULONG *fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumMediaTypes **clone) override;

private:
    // Asks the pin how many types it offers right now, for Skip.
    int typeCount();

    LONG refs_ = 1;
    BasePin &pin_;
    int position_;
};

} // namespace dshow
