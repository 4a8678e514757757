// Small COM helpers of the filter base: an owning interface reference, the
// QueryInterface out-parameter rule and a critical section with its scope.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <vfwmsgs.h>

namespace dshow {

// Owns one reference to an interface.
template <typename T> class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller already holds.
    explicit ComRef(T *owned) : p_(owned) {}
    ComRef(ComRef &&other) noexcept : p_(other.detach()) {}
    ComRef(const ComRef &) = delete;
    ComRef &operator=(const ComRef &) = delete;
    ~ComRef() { reset(); }

    T *get() const { return p_; }
    T *operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For functions that hand out a new reference; drops the old one first.
    T **put() {
        reset();
        return &p_;
    }
    void **putVoid() { return reinterpret_cast<void **>(put()); }
    // Hands the reference over to the caller.
    T *detach() {
        T *owned = p_;
        p_ = nullptr;
        return owned;
    }
    // Holds a new reference to `other`.
    void assign(T *other) {
        if (other)
            other->AddRef();
        reset();
        p_ = other;
    }
    void reset() {
        if (p_) {
            T *old = p_;
            p_ = nullptr;
            old->Release();
        }
    }

private:
    T *p_ = nullptr;
};

// QueryInterface's answer: *out = the interface with a new reference.
inline HRESULT handOut(void **out, IUnknown *iface) {
    iface->AddRef();
    *out = iface;
    return S_OK;
}

class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }
    CriticalSection(const CriticalSection &) = delete;
    CriticalSection &operator=(const CriticalSection &) = delete;
    void enter() { EnterCriticalSection(&section_); }
    void leave() { LeaveCriticalSection(&section_); }
    CRITICAL_SECTION *native() { return &section_; }

private:
    CRITICAL_SECTION section_;
};

class ScopedLock {
public:
    explicit ScopedLock(CriticalSection &section) : section_(section) { section_.enter(); }
    ~ScopedLock() { section_.leave(); }
    ScopedLock(const ScopedLock &) = delete;
    ScopedLock &operator=(const ScopedLock &) = delete;

private:
    CriticalSection &section_;
};

} // namespace dshow
