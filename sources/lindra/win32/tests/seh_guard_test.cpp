// The recovery point for calls into plug-ins: structured exceptions are
// caught and unwound, exceptions handled deeper are left alone.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdexcept>
#include <vector>
#include "seh_guard.h"

namespace {

using lindra::win32::guarded;

void writeThroughNull() {
    void *volatile nowhere = nullptr;
    *static_cast<volatile int *>(nowhere) = 1;
}

TEST(SehGuard, ABodyThatReturnsReportsSuccess) {
    int calls = 0;
    EXPECT_TRUE(guarded([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
}

TEST(SehGuard, StructuredExceptionsAreCaughtAgainAndAgain) {
    struct Case {
        const char *what;
        void (*raise)();
    };
    const Case cases[] = {
        {"access violation", writeThroughNull},
        {"RaiseException", [] { RaiseException(0xE0123456, 0, 0, nullptr); }},
        {"non-continuable", [] { RaiseException(0xE0654321, EXCEPTION_NONCONTINUABLE, 0, nullptr); }},
        {"integer division by zero", [] {
             volatile int one = 1, zero = 0, result = one / zero;
             (void)result;
         }},
    };
    // Each catch leaves the thread's handler chain as it was, so the next
    // one is caught as well.
    for (int round = 0; round < 50; ++round)
        for (const Case &c : cases) {
            bool after = false;
            EXPECT_FALSE(guarded([&] {
                c.raise();
                after = true;
            })) << c.what;
            EXPECT_FALSE(after) << c.what;
        }
    EXPECT_TRUE(guarded([] {}));
}

TEST(SehGuard, ExceptionsHandledInsideTheBodyNeverReachTheRecoveryPoint) {
    bool innerCaught = false, continued = false;
    EXPECT_TRUE(guarded([&] {
        innerCaught = !guarded(writeThroughNull);
        continued = true;
    }));
    EXPECT_TRUE(innerCaught);
    EXPECT_TRUE(continued);
}

TEST(SehGuard, ACppExceptionInTheBodyCountsAsFailure) {
    EXPECT_FALSE(guarded([] { throw std::runtime_error("plug-in"); }));
}

// A frame between the recovery point and the fault, as a plug-in's own
// __try/__finally block would push: it declines the exception and is
// called again to unwind.
struct PluginFrame {
    EXCEPTION_REGISTRATION_RECORD registration;
    std::vector<DWORD> *calls; // the unwinding flag of each call
};

EXCEPTION_DISPOSITION NTAPI recordCall(EXCEPTION_RECORD *record, void *frame, CONTEXT *, void *) {
    static_cast<PluginFrame *>(frame)->calls->push_back(record->ExceptionFlags & EXCEPTION_UNWINDING);
    return ExceptionContinueSearch;
}

TEST(SehGuard, FramesBetweenAreUnwound) {
    std::vector<DWORD> calls;
    EXPECT_FALSE(guarded([&] {
        PluginFrame frame{{nullptr, recordCall}, &calls}; // below the recovery point on the stack
        asm volatile("movl %%fs:0, %0" : "=r"(frame.registration.Next));
        asm volatile("movl %0, %%fs:0" : : "r"(&frame.registration) : "memory");
        writeThroughNull();
    }));
    EXPECT_EQ(calls, (std::vector<DWORD>{0, EXCEPTION_UNWINDING})) << "searched, then unwound";
}

DWORD WINAPI faultMany(void *) {
    DWORD caught = 0;
    for (int i = 0; i < 200; ++i)
        caught += guarded(writeThroughNull) ? 0 : 1;
    return caught;
}

TEST(SehGuard, ThreadsRecoverIndependently) {
    HANDLE threads[2];
    for (HANDLE &thread : threads)
        thread = CreateThread(nullptr, 0, faultMany, nullptr, 0, nullptr);
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    for (HANDLE thread : threads) {
        DWORD caught = 0;
        GetExitCodeThread(thread, &caught);
        EXPECT_EQ(caught, 200u);
        CloseHandle(thread);
    }
}

} // namespace
