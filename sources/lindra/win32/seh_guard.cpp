// The recovery point is an exception registration on the thread's frame
// chain (fs:[0]), as the compiler of a __try block would push, and a
// __builtin_setjmp buffer to resume at. Only i386 has frame-based handlers;
// this library is 32-bit.
#include "seh_guard.h"
#include <windows.h>

namespace lindra::win32 {

namespace {

struct RecoveryPoint {
    EXCEPTION_REGISTRATION_RECORD registration; // first: the handler gets its address
    void *resume[5];                            // __builtin_setjmp buffer
};

// The head of the thread's registration chain lives at fs:[0].
EXCEPTION_REGISTRATION_RECORD *chainHead() {
    EXCEPTION_REGISTRATION_RECORD *head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}
void setChainHead(EXCEPTION_REGISTRATION_RECORD *head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }

// RtlUnwind calls the unwind handlers of every frame above `frame` and
// removes them from the chain. It is not guaranteed to keep ebx, esi, edi
// and ebp, so they are saved around it.
void unwindTo(EXCEPTION_REGISTRATION_RECORD *frame, EXCEPTION_RECORD *record) {
    void *unwind = reinterpret_cast<void *>(&RtlUnwind);
    asm volatile("pushl %%ebp\n\t"
                 "pushl %%ebx\n\t"
                 "pushl %%esi\n\t"
                 "pushl %%edi\n\t"
                 "pushl $0\n\t" // return value
                 "pushl %1\n\t" // exception record
                 "pushl $0\n\t" // target address: return here
                 "pushl %0\n\t" // target frame
                 "call *%2\n\t"
                 "popl %%edi\n\t"
                 "popl %%esi\n\t"
                 "popl %%ebx\n\t"
                 "popl %%ebp"
                 :
                 : "r"(frame), "r"(record), "r"(unwind)
                 : "eax", "ecx", "edx", "memory", "cc");
}

EXCEPTION_DISPOSITION NTAPI recover(EXCEPTION_RECORD *record, void *frame, CONTEXT *, void *) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    auto *point = static_cast<RecoveryPoint *>(frame);
    unwindTo(&point->registration, record);
    __builtin_longjmp(point->resume, 1);
}

} // namespace

bool runGuarded(void (*body)(void *), void *context) noexcept {
    RecoveryPoint point;
    point.registration.Next = chainHead();
    point.registration.Handler = recover;
    volatile bool returned = false;
    if (__builtin_setjmp(point.resume) == 0) {
        setChainHead(&point.registration);
        body(context);
        returned = true;
    }
    setChainHead(point.registration.Next);
    return returned;
}

} // namespace lindra::win32
