// The reference host's knob control against the contract of the editor
// dialogs: range, value, reading back, notification 30 on user turns only,
// and never a value outside the range.
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "knob.h"
#include "tonalis.h"

namespace {

// One entry per WM_COMMAND the parent receives; value is read back inside the handler, so a test
// sees the knob's value at the moment it notified, not its final value.
struct Notification {
    int id, code;
    HWND from;
    LRESULT value; // read back with 1027 when the notification arrived
};
// File-scope because the window procedure has no pointer to the test object; SetUp clears it so
// each test starts from an empty list.
std::vector<Notification> notifications;

// For a child's WM_COMMAND, the low word of wParam is the control id, the high word is the
// notification code, and lParam is the child's window handle, which is queried synchronously
// before returning.
LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const HWND from = reinterpret_cast<HWND>(lParam);
        notifications.push_back({LOWORD(wParam), HIWORD(wParam), from, SendMessageA(from, TONALIS_KNOB_GET_VALUE, 0, 0)});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Passed as the child's menu handle, which for a child window is its control id; every
// notification is expected to carry it.
constexpr int kKnobId = 107;

class KnobControl : public ::testing::Test {
protected:
    // Runs once before the suite; without the knob class, every CreateWindowA in SetUp would fail,
    // so the suite stops here.
    static void SetUpTestSuite() {
        ASSERT_TRUE(registerKnobClass(GetModuleHandleA(nullptr)));
        WNDCLASSA parentClass{};
        parentClass.lpfnWndProc = parentProc;
        parentClass.hInstance = GetModuleHandleA(nullptr);
        parentClass.lpszClassName = "knob_test_parent";
        RegisterClassA(&parentClass);
    }
    void SetUp() override {
        notifications.clear();
        // Created without WS_VISIBLE, so the parent stays hidden unless a test shows it, as the
        // painting test does.
        parent = CreateWindowA("knob_test_parent", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
        knob = CreateWindowA(kKnobClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 32, 32, parent,
                             reinterpret_cast<HMENU>(kKnobId), nullptr, nullptr);
        ASSERT_NE(knob, nullptr);
    }
    // Destroying the parent also destroys the knob it owns as a child.
    void TearDown() override { DestroyWindow(parent); }
    void setRange(int minimum, int maximum) {
        // MAKELPARAM puts the minimum in the low word and the maximum in the high word, so each
        // must fit in 16 bits.
        SendMessageA(knob, TONALIS_KNOB_SET_RANGE, 0, MAKELPARAM(minimum, maximum));
    }
    void setValue(int value) { SendMessageA(knob, TONALIS_KNOB_SET_VALUE, 1, value); }
    LRESULT value() { return SendMessageA(knob, TONALIS_KNOB_GET_VALUE, 0, 0); }
    void key(WPARAM code) { SendMessageA(knob, WM_KEYDOWN, code, 0); }
    // x = 16 is the middle of the 32-pixel knob; dragging reads only y, and values such as -30000
    // and 30000 still fit the 16-bit word.
    void mouse(UINT message, int y) { SendMessageA(knob, message, 0, MAKELPARAM(16, y)); }
    HWND parent = nullptr, knob = nullptr;
};

TEST_F(KnobControl, ShowsAValueInsideANewRangeAndClampsOthers) {
    struct Case {
        int minimum, maximum, set, shown;
    };
    // Inside the range, a value is shown as set; below it clamps to the minimum (5 in 10-120 gives
    // 10), above to the maximum (200 gives 120); an empty range 0-0 holds only 0.
    for (const Case &c : {Case{1, 127, 64, 64}, Case{10, 120, 10, 10}, Case{10, 120, 120, 120},
                          Case{10, 120, 5, 10}, Case{10, 120, 200, 120}, Case{1, 7150, 3333, 3333},
                          Case{0, 0, 5, 0}}) {
        setRange(c.minimum, c.maximum);
        setValue(c.set);
        EXPECT_EQ(value(), c.shown) << c.minimum << "-" << c.maximum << " set " << c.set;
    }
    setRange(0, 127);
    setValue(100);
    setRange(10, 50); // a new range moves the value in
    EXPECT_EQ(value(), 50);
    EXPECT_TRUE(notifications.empty()); // setting never notifies
}

// The trace is 126 up to 127, then up at the maximum with no notification, down to 126, Home to 1,
// Left at the minimum with none, Page Up to 13 and End to 127, which gives five notifications.
TEST_F(KnobControl, KeysTurnWithinTheRangeAndNotify) {
    setRange(1, 127);
    setValue(126);
    key(VK_UP);
    key(VK_UP); // at the maximum: no change, no notification
    key(VK_DOWN);
    key(VK_HOME);
    key(VK_LEFT); // at the minimum
    key(VK_PRIOR);
    key(VK_END);
    const std::vector<LRESULT> expected = {127, 126, 1, 13, 127};
    ASSERT_EQ(notifications.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(notifications[i].id, kKnobId);
        EXPECT_EQ(notifications[i].code, TONALIS_KNOB_TURNED);
        EXPECT_EQ(notifications[i].from, knob);
        EXPECT_EQ(notifications[i].value, expected[i]) << i;
    }
}

TEST_F(KnobControl, DraggingFarBeyondTheTravelStaysInTheRange) {
    setRange(10, 120);
    setValue(60);
    mouse(WM_LBUTTONDOWN, 100);
    mouse(WM_MOUSEMOVE, 90);     // up 10 pixels: up 110 * 10 / 128 = 9
    mouse(WM_MOUSEMOVE, -30000); // far above
    mouse(WM_MOUSEMOVE, 30000);  // far below
    mouse(WM_LBUTTONUP, 30000);
    mouse(WM_MOUSEMOVE, 0);      // released: no more turning
    // Dragging gives 60 + 9 = 69, then far above clamps to 120 and far below clamps to 10; the
    // move after release adds nothing, so 10 remains.
    const std::vector<LRESULT> expected = {69, 120, 10};
    ASSERT_EQ(notifications.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(notifications[i].value, expected[i]) << i;
    EXPECT_EQ(value(), 10);
}

// Partial notches add up: one notch gives 6, a half gives nothing, the second half completes a
// notch for 7, and three notches down make one step to 4 with one notification.
TEST_F(KnobControl, WheelTurnsOneStepPerNotch) {
    setRange(0, 10);
    setValue(5);
    SendMessageA(knob, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    SendMessageA(knob, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0); // half a notch: nothing yet
    SendMessageA(knob, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    // The WORD cast keeps the negative delta inside the 16-bit high word of wParam.
    SendMessageA(knob, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), 0);
    const std::vector<LRESULT> expected = {6, 7, 4};
    ASSERT_EQ(notifications.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(notifications[i].value, expected[i]) << i;
}

TEST_F(KnobControl, PaintsWithAFaceAndAMarkingColour) {
    // A 32 by 32 bitmap of 32 bits per pixel with no initial bits, used only as the knob's face.
    HBITMAP face = CreateBitmap(32, 32, 1, 32, nullptr);
    EXPECT_EQ(SendMessageA(knob, TONALIS_KNOB_SET_FACE, 0, reinterpret_cast<LPARAM>(face)), 0);
    EXPECT_EQ(SendMessageA(knob, TONALIS_KNOB_SET_MARK_COLOUR, 0, 0xFFFFFF), 0);
    setRange(0, 127);
    setValue(127);
    ShowWindow(parent, SW_SHOWNORMAL);
    // UpdateWindow paints synchronously, so the pixels can be read right after.
    EXPECT_TRUE(UpdateWindow(knob));
    // The marking at the maximum points to the lower right: a white pixel there.
    HDC dc = GetDC(knob);
    bool white = false;
    // Searches only the lower-right quadrant (17 to 31 on both axes) for one pure white pixel of
    // the marking.
    for (int x = 17; x < 32 && !white; ++x)
        for (int y = 17; y < 32 && !white; ++y)
            white = GetPixel(dc, x, y) == RGB(255, 255, 255);
    ReleaseDC(knob, dc);
    EXPECT_TRUE(white);
    // DLGC_WANTARROWS makes a dialog pass arrow keys to the knob instead of using them to move
    // focus.
    EXPECT_EQ(SendMessageA(knob, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    // The knob goes first, so the face bitmap is not deleted while the knob can still paint with
    // it; TearDown then destroys only the parent.
    DestroyWindow(knob);
    DeleteObject(face);
}

} // namespace
