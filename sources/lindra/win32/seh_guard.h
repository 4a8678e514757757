// Calls into plug-ins under a recovery point. A structured exception that
// leaves the plug-in (an access violation, RaiseException, a C++ exception
// of a plug-in built with another compiler) is caught on the calling
// thread: the frames in between are unwound - the plug-in's own unwind
// handlers run - and the call reports failure, as __try/__except would.
// Exceptions the plug-in handles itself never reach the recovery point.
#pragma once
#include <exception>
#include <utility>

namespace lindra::win32 {

// Runs body(context); false if a structured exception ended it.
bool runGuarded(void (*body)(void *context), void *context) noexcept;

// Runs `body`; false if it raised a structured exception or threw.
template <typename Body> bool guarded(Body &&body) noexcept {
    struct Call {
        Body &body;
        bool threw = false;
    } call{body};
    const bool returned = runGuarded(
        [](void *context) {
            auto &c = *static_cast<Call *>(context);
            try {
                c.body();
            } catch (...) {
                c.threw = true;
            }
        },
        &call);
    return returned && !call.threw;
}

} // namespace lindra::win32
