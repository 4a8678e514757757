/*
 * Enumerates a filter's pins and a pin's offered media types by position, asking the filter or pin
 * afresh on every call rather than keeping a snapshot. Each enumerator holds a reference on its
 * filter or pin for its whole life, so the source outlives it, and Clone starts a new enumerator
 * at the same position.
 */
#include "enumerators.h"
#include <new>
#include "base_filter.h"
#include "com.h"
#include "pins.h"

namespace dshow {

PinEnumerator::PinEnumerator(BaseFilter &filter, int position) : filter_(filter), position_(position) {
    filter_.AddRef();
}
PinEnumerator::~PinEnumerator() { filter_.Release(); }

STDMETHODIMP PinEnumerator::QueryInterface(REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumPins)
        return handOut(out, this);
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) PinEnumerator::AddRef() { return InterlockedIncrement(&refs_); }

STDMETHODIMP_(ULONG) PinEnumerator::Release() {
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0)
        delete this;
    return refs;
}

STDMETHODIMP PinEnumerator::Next(ULONG count, IPin **pins, ULONG *fetched) {
    if (!pins || (count > 1 && !fetched))
        return E_POINTER;
    ULONG n = 0;
    // Each pin handed out carries a new reference. Example: 3 pins at position 2, Next(2) fetches
    // one pin, sets fetched to 1 and returns S_FALSE.
    for (; n < count && position_ < filter_.pinCount(); ++n, ++position_) {
        pins[n] = filter_.pin(position_);
        pins[n]->AddRef();
    }
    if (fetched)
        *fetched = n;
    return n == count ? S_OK : S_FALSE;
}

STDMETHODIMP PinEnumerator::Skip(ULONG count) {
    const int pins = filter_.pinCount();
    // Clamps to the end when too few remain. Example: 3 pins at position 1, Skip(2) lands on 3
    // with S_OK, while Skip(5) also lands on 3 but returns S_FALSE.
    const bool enough = static_cast<ULONG>(pins - position_) >= count;
    position_ = enough ? position_ + static_cast<int>(count) : pins;
    return enough ? S_OK : S_FALSE;
}

STDMETHODIMP PinEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

STDMETHODIMP PinEnumerator::Clone(IEnumPins **clone) {
    if (!clone)
        return E_POINTER;
    *clone = new (std::nothrow) PinEnumerator(filter_, position_);
    return *clone ? S_OK : E_OUTOFMEMORY;
}

MediaTypeEnumerator::MediaTypeEnumerator(BasePin &pin, int position) : pin_(pin), position_(position) {
    pin_.AddRef();
}
MediaTypeEnumerator::~MediaTypeEnumerator() { pin_.Release(); }

STDMETHODIMP MediaTypeEnumerator::QueryInterface(REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumMediaTypes)
        return handOut(out, this);
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) MediaTypeEnumerator::AddRef() { return InterlockedIncrement(&refs_); }

STDMETHODIMP_(ULONG) MediaTypeEnumerator::Release() {
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0)
        delete this;
    return refs;
}

int MediaTypeEnumerator::typeCount() {
    // Counts by asking the pin for successive indexes until one is refused, reusing one scratch
    // MediaType for every probe.
    MediaType type;
    int count = 0;
    while (pin_.offeredType(count, type))
        ++count;
    return count;
}

STDMETHODIMP MediaTypeEnumerator::Next(ULONG count, AM_MEDIA_TYPE **types, ULONG *fetched) {
    if (!types || (count > 1 && !fetched))
        return E_POINTER;
    ULONG n = 0;
    MediaType type;
    for (; n < count && pin_.offeredType(position_, type); ++n, ++position_) {
        // Each type handed out is a separate deep copy in task memory that the caller frees; if
        // one copy fails, those already made in this call are freed and nothing is returned.
        types[n] = newMediaType(type.get());
        if (!types[n]) {
            while (n > 0)
                deleteMediaType(types[--n]);
            return E_OUTOFMEMORY;
        }
    }
    if (fetched)
        *fetched = n;
    return n == count ? S_OK : S_FALSE;
}

STDMETHODIMP MediaTypeEnumerator::Skip(ULONG count) {
    const int types = typeCount();
    const bool enough = static_cast<ULONG>(types - position_) >= count;
    position_ = enough ? position_ + static_cast<int>(count) : types;
    return enough ? S_OK : S_FALSE;
}

STDMETHODIMP MediaTypeEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

STDMETHODIMP MediaTypeEnumerator::Clone(IEnumMediaTypes **clone) {
    if (!clone)
        return E_POINTER;
    *clone = new (std::nothrow) MediaTypeEnumerator(pin_, position_);
    return *clone ? S_OK : E_OUTOFMEMORY;
}

} // namespace dshow
