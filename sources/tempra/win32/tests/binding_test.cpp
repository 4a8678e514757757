// The engine's Win32 platform operations against the real system: posting
// notifications to a real window and reading the real counter.
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include "engine.h"
#include "platform.h"

namespace tempra {
void installWin32Platform();
}

namespace {

struct Posted {
    UINT message;
    WPARAM code;
    LPARAM value;
};

// Removes and returns every queued message in the user range, so system messages sent to the
// window are not counted.
std::vector<Posted> drain(HWND window) {
    std::vector<Posted> posted;
    MSG msg;
    while (PeekMessageA(&msg, window, WM_USER, 0x7FFF, PM_REMOVE))
        posted.push_back({msg.message, msg.wParam, msg.lParam});
    return posted;
}

TEST(Win32Binding, NotificationsArePostedToTheRecordsWindow) {
    tempra::installWin32Platform();
    // HWND_MESSAGE makes a message-only window, which can receive posted notifications without
    // being shown.
    HWND window = CreateWindowExA(0, "STATIC", "notifications", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    auto record = std::make_unique<PlayerRecord>();
    record->notifyWindow = window;
    record->notifyMessage = WM_USER + 17;
    // Bits 0 and 22 let only codes 0 and 22 through, so code 7 is dropped.
    record->notifyMask = (1u << 0) | (1u << 22);
    // notify posts through the record entered here.
    tempra::enter(record.get());

    tempra::notify(0, 480);
    tempra::notify(7, 0x78); // masked out
    tempra::notify(22, 0);
    const std::vector<Posted> posted = drain(window);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].message, WM_USER + 17u);
    EXPECT_EQ(posted[0].code, 0u);
    EXPECT_EQ(posted[0].value, 480);
    EXPECT_EQ(posted[1].code, 22u);
    EXPECT_EQ(posted[1].value, 0);

    // A window that no longer exists loses the notification silently.
    DestroyWindow(window);
    tempra::notify(0, 1);
    // A null window drains the messages of every window on this thread, so a notification posted
    // anywhere on the thread would show up here.
    EXPECT_TRUE(drain(nullptr).empty());
}

TEST(Win32Binding, StartUpReadsTheRealCounter) {
    tempra::installWin32Platform();
    // startUp fills counterAvailable, counterFrequency and minDelayUs in globals from the system
    // counter.
    tempra::startUp();
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(tempra::globals.counterAvailable, 1u);
    EXPECT_EQ(tempra::globals.counterFrequency, static_cast<uint64_t>(frequency.QuadPart));
    EXPECT_GE(tempra::globals.minDelayUs, 1u);
}

TEST(Win32Binding, EchoBlocksAreZeroFilledLockedMovableMemory) {
    tempra::installWin32Platform();
    uint32_t handle = 0;
    // The block's handle comes back through `handle` as a 32-bit value, and the test turns it back
    // into an HGLOBAL.
    auto *bytes = static_cast<uint8_t *>(tempra::platform().globalAlloc(96, handle));
    ASSERT_NE(bytes, nullptr);
    HGLOBAL block = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(handle));
    EXPECT_EQ(GlobalSize(block), 96u);
    // GMEM_LOCKCOUNT masks the lock count, which must be exactly one.
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 1u) << "locked for its whole life";
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    tempra::platform().globalFree(handle);
    // A freed handle makes GlobalFlags return GMEM_INVALID_HANDLE.
    EXPECT_EQ(GlobalFlags(block), GMEM_INVALID_HANDLE);
}

} // namespace
