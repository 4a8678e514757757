#include "speaker.h"
#include <windows.h>
#include <atomic>

namespace tempra {
namespace {

constexpr uint32_t PIT_BASE_HZ = 1193182;
constexpr DWORD TONE_MS = 100;
// The worker ends after this long without a tone, releasing its hold on
// the library.
constexpr DWORD IDLE_EXIT_MS = 2000;

std::atomic<uint32_t> pendingHz{0};
std::atomic<bool> workerAlive{false};
HANDLE wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);

DWORD WINAPI toneWorker(void *module) {
    for (;;) {
        if (const uint32_t hz = pendingHz.exchange(0)) {
            Beep(hz, TONE_MS);
            continue;
        }
        if (WaitForSingleObject(wake, IDLE_EXIT_MS) != WAIT_TIMEOUT)
            continue;
        workerAlive.store(false);
        // A tone asked for while leaving is served by this worker unless a
        // new one has been started for it.
        if (pendingHz.load() == 0 || workerAlive.exchange(true))
            break;
    }
    FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
}

// The worker holds a reference on the library that contains it, so that
// the library stays loaded while a tone may still be running.
void startWorker() {
    HMODULE module = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&toneWorker),
                           &module)) {
        if (HANDLE thread = CreateThread(nullptr, 0, toneWorker, module, 0, nullptr)) {
            CloseHandle(thread);
            return;
        }
        FreeLibrary(module);
    }
    workerAlive.store(false);
}

} // namespace

void speakerTone(uint32_t divisor) {
    if (divisor == 0)
        return;
    pendingHz.store((PIT_BASE_HZ + divisor / 2) / divisor);
    if (workerAlive.exchange(true))
        SetEvent(wake);
    else
        startWorker();
}

void speakerSilence() { pendingHz.store(0); }

} // namespace tempra
