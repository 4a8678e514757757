/*
 * Gives the filter its COM identity, its stopped, paused and running states, its clock and its
 * graph membership, using pins a derived class supplies through pinCount() and pin(). Each state
 * and field is touched under the filter's lock; Run reenters it through Pause, which a critical
 * section permits on the same thread.
 */
#include "base_filter.h"
#include <cwchar>
#include <new>
#include "enumerators.h"
#include "pins.h"

namespace dshow {

BaseFilter::BaseFilter(const CLSID &classId) : classId_(classId) {}
BaseFilter::~BaseFilter() = default;

STDMETHODIMP BaseFilter::QueryInterface(REFIID iid, void **out) {
    if (!out)
        return E_POINTER;
    // All four filter interfaces are answered by the same IBaseFilter pointer; any other IID falls
    // through to the derived filter's hook.
    if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IMediaFilter || iid == IID_IBaseFilter)
        return handOut(out, static_cast<IBaseFilter *>(this));
    return queryOtherInterface(iid, out);
}

HRESULT BaseFilter::queryOtherInterface(REFIID, void **out) {
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) BaseFilter::AddRef() { return InterlockedIncrement(&refs_); }

// Deletes the filter at zero; since pins forward their counts here, the last pin reference also
// ends the filter.
STDMETHODIMP_(ULONG) BaseFilter::Release() {
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0)
        delete this;
    return refs;
}

STDMETHODIMP BaseFilter::GetClassID(CLSID *classId) {
    if (!classId)
        return E_POINTER;
    *classId = classId_;
    return S_OK;
}

FILTER_STATE BaseFilter::state() {
    ScopedLock guard(lock_);
    return state_;
}

STDMETHODIMP BaseFilter::Stop() {
    ScopedLock guard(lock_);
    // Only a real transition deactivates pins, so a repeated Stop does not call inactive() again.
    if (state_ != State_Stopped)
        for (int i = 0; i < pinCount(); ++i)
            pin(i)->inactive();
    state_ = State_Stopped;
    return S_OK;
}

STDMETHODIMP BaseFilter::Pause() {
    ScopedLock guard(lock_);
    if (state_ == State_Stopped) {
        for (int i = 0; i < pinCount(); ++i) {
            const HRESULT hr = pin(i)->active();
            // Rolls back the pins already activated, in reverse order, so a failed Pause leaves
            // the filter stopped with every pin inactive.
            if (FAILED(hr)) {
                while (i-- > 0)
                    pin(i)->inactive();
                return hr;
            }
        }
    }
    state_ = State_Paused;
    return S_OK;
}

STDMETHODIMP BaseFilter::Run(REFERENCE_TIME) {
    ScopedLock guard(lock_);
    // Run from stopped goes through Pause first so the pins are activated; from paused it only
    // changes the state.
    if (state_ == State_Stopped) {
        const HRESULT hr = Pause();
        if (FAILED(hr))
            return hr;
    }
    state_ = State_Running;
    return S_OK;
}

STDMETHODIMP BaseFilter::GetState(DWORD, FILTER_STATE *state) {
    if (!state)
        return E_POINTER;
    *state = this->state();
    return S_OK;
}

STDMETHODIMP BaseFilter::SetSyncSource(IReferenceClock *clock) {
    ScopedLock guard(lock_);
    clock_.assign(clock);
    return S_OK;
}

STDMETHODIMP BaseFilter::GetSyncSource(IReferenceClock **clock) {
    if (!clock)
        return E_POINTER;
    ScopedLock guard(lock_);
    *clock = clock_.get();
    if (*clock)
        (*clock)->AddRef();
    return S_OK;
}

STDMETHODIMP BaseFilter::EnumPins(IEnumPins **pins) {
    if (!pins)
        return E_POINTER;
    *pins = new (std::nothrow) PinEnumerator(*this, 0);
    return *pins ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP BaseFilter::FindPin(LPCWSTR id, IPin **found) {
    if (!id || !found)
        return E_POINTER;
    for (int i = 0; i < pinCount(); ++i) {
        if (std::wcscmp(pin(i)->name(), id) == 0) {
            *found = pin(i);
            (*found)->AddRef();
            return S_OK;
        }
    }
    *found = nullptr;
    return VFW_E_NOT_FOUND;
}

STDMETHODIMP BaseFilter::QueryFilterInfo(FILTER_INFO *info) {
    if (!info)
        return E_POINTER;
    ScopedLock guard(lock_);
    std::wcscpy(info->achName, name_);
    // The caller gets its own reference to the graph, though the filter itself holds none.
    info->pGraph = graph_;
    if (graph_)
        graph_->AddRef();
    return S_OK;
}

STDMETHODIMP BaseFilter::JoinFilterGraph(IFilterGraph *graph, LPCWSTR name) {
    ScopedLock guard(lock_);
    graph_ = graph;
    name_[0] = L'\0';
    // A null name leaves the name empty; a longer one is cut to MAX_FILTER_NAME - 1 characters so
    // the array keeps its terminator.
    if (name)
        std::wcsncat(name_, name, MAX_FILTER_NAME - 1);
    return S_OK;
}

STDMETHODIMP BaseFilter::QueryVendorInfo(LPWSTR *) { return E_NOTIMPL; }

} // namespace dshow
