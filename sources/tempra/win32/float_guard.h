// Masks the floating-point exceptions for the guard's life and puts the
// caller's control word back afterwards, with nothing left raised: a host
// that unmasks exceptions must not get one from the engine's arithmetic.
#pragma once
#include <float.h>

namespace tempra {

class FloatGuard {
public:
    FloatGuard() : saved_(_controlfp(0, 0)) {
        _clearfp();
        _controlfp(_MCW_EM, _MCW_EM);
    }
    ~FloatGuard() {
        _clearfp();
        _controlfp(saved_, _MCW_EM);
    }
    FloatGuard(const FloatGuard &) = delete;
    FloatGuard &operator=(const FloatGuard &) = delete;

private:
    unsigned saved_;
};

} // namespace tempra
