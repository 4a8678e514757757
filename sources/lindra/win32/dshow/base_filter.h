// The filter of the filter base: reference count, state, clock, graph
// membership and pin enumeration. A filter derives from it and supplies its
// pins through pinCount() and pin(); its pins live as long as it does and
// share its reference count.
#pragma once
#include <windows.h>
#include <strmif.h>
#include "com.h"

namespace dshow {

class BasePin;

class BaseFilter : public IBaseFilter {
public:
    explicit BaseFilter(const CLSID &classId);
    virtual ~BaseFilter();
    BaseFilter(const BaseFilter &) = delete;
    BaseFilter &operator=(const BaseFilter &) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void **out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetClassID(CLSID *classId) override;

    // Stop deactivates every pin, pause from stopped activates them; a pin
    // that fails to activate fails the transition.
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP GetState(DWORD timeout, FILTER_STATE *state) override;
    STDMETHODIMP SetSyncSource(IReferenceClock *clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock **clock) override;

    STDMETHODIMP EnumPins(IEnumPins **pins) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin **pin) override;
    STDMETHODIMP QueryFilterInfo(FILTER_INFO *info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph *graph, LPCWSTR name) override;
    STDMETHODIMP QueryVendorInfo(LPWSTR *info) override;

    virtual int pinCount() = 0;
    virtual BasePin *pin(int index) = 0;

    FILTER_STATE state();
    // The filter's lock: state, connections.
    CriticalSection &lock() { return lock_; }

protected:
    // Interfaces of a derived filter beyond the filter's own; none by default.
    virtual HRESULT queryOtherInterface(REFIID iid, void **out);

private:
    LONG refs_ = 1;
    const CLSID classId_;
    CriticalSection lock_;
    FILTER_STATE state_ = State_Stopped;
    ComRef<IReferenceClock> clock_;
    IFilterGraph *graph_ = nullptr; // not referenced: the graph holds the filter
    WCHAR name_[MAX_FILTER_NAME] = {};
};

} // namespace dshow
