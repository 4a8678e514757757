// Rubber-band moving and sizing and edit areas, with the mouse button held
// through the platform's input queue and the cursor moved by the callback
// that the library calls once per poll.
#include "vistel_test.h"

namespace vistel::test {
namespace {

// Injects a left press or release into the input queue, which GetAsyncKeyState, and so the
// library's held-button check, then reports.
void leftButton(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
}

// A white window to drag in.
class DragWindow {
public:
    // A visible 220 by 120 popup at (100,100). It is whitened after UpdateWindow, so the control's
    // first paint has already happened and cannot cover the white.
    DragWindow() {
        window_ = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 220, 120, nullptr, nullptr, nullptr,
                                nullptr);
        UpdateWindow(window_);
        whiten();
    }
    ~DragWindow() { DestroyWindow(window_); }
    HWND window() const { return window_; }
    void whiten() const {
        HDC dc = GetDC(window_);
        RECT all{0, 0, 220, 120};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(window_, dc);
    }
    // Client pixels: 'W' white, 'K' black (inverted), '?' other.
    std::vector<std::string> pixels() const {
        // Reads every client pixel through the window's context, so any drawing left behind shows
        // as a changed row.
        HDC dc = GetDC(window_);
        std::vector<std::string> rows;
        for (int y = 0; y < 120; ++y) {
            std::string row;
            for (int x = 0; x < 220; ++x) {
                const COLORREF p = GetPixel(dc, x, y);
                row += p == kWhite ? 'W' : p == kBlack ? 'K' : '?';
            }
            rows.push_back(row);
        }
        ReleaseDC(window_, dc);
        return rows;
    }
    // Takes client coordinates; the library reads the cursor back through ScreenToClient.
    void cursorTo(POINT client) const {
        ClientToScreen(window_, &client);
        SetCursorPos(client.x, client.y);
    }

private:
    HWND window_;
};

// The drag the callback plays: one cursor position per poll, then the
// button goes up.
struct Drag {
    // Static because the library's callback gets only a window handle, so the drag being played
    // lives in these fields, which start resets.
    static inline const DragWindow *window = nullptr;
    static inline std::vector<POINT> steps;
    static inline size_t next = 0;
    static inline int polls = 0;
    // Each poll moves the cursor to the next step. The poll after the last step releases the
    // button, which ends the library's loop at its next check.
    static void WINAPI proc(HWND) {
        ++polls;
        if (next < steps.size())
            window->cursorTo(steps[next++]);
        else
            leftButton(false);
    }
    static void start(const DragWindow &w, std::vector<POINT> path) {
        window = &w;
        steps = std::move(path);
        next = 0;
        polls = 0;
        leftButton(true);
        // If the press were not seen as held, the library would return before polling at all.
        ASSERT_EQ(VISTEL(ZMKState)(VK_LBUTTON), -1) << "the button is not seen held";
    }
};

struct MoveCase {
    const char *name;
    int mode;
    std::vector<POINT> path;
    RECT expected;
};

class MoveBox : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveBox, FinalBoxLeavesTheWindowAsItWas) {
    const MoveCase &c = GetParam();
    DragWindow window;
    const auto before = window.pixels();
    RECT box{20, 30, 60, 50};
    Drag::start(window, c.path);
    VISTEL(ZMoveBox)(window.window(), &box, nullptr, c.mode, Drag::proc);
    EXPECT_EQ(box, c.expected);
    // One poll per step, plus at least the poll that releases the button.
    EXPECT_GT(Drag::polls, static_cast<int>(c.path.size()));
    EXPECT_EQ(window.pixels(), before); // every dotted rectangle was taken back
    // The button is up again, so the next test starts with it released.
    EXPECT_EQ(VISTEL(ZMKState)(VK_LBUTTON), 0);
}

// Move cases put the top-left corner at the last point: box (20,30,60,50) ending at (40,10) keeps
// its 40 by 20 size and gives (40,10,80,30). Size cases move the bottom-right corner: ending at
// (90,45) gives (20,30,90,45). With no steps the cursor stays on the corner where the library put
// it, so the box is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Modes, MoveBox,
    ::testing::Values(MoveCase{"MoveKeepsTheSize", 0, {{25, 35}, {40, 10}}, {40, 10, 80, 30}},
                      MoveCase{"SizeKeepsTheTopLeft", 1, {{70, 60}, {90, 45}}, {20, 30, 90, 45}},
                      MoveCase{"MoveWithoutMovingKeepsTheBox", 0, {}, {20, 30, 60, 50}},
                      MoveCase{"SizeWithoutMovingKeepsTheBox", 1, {}, {20, 30, 60, 50}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MoveBoxClip, TheCallersClipIsLeftInScreenCoordinates) {
    DragWindow window;
    RECT box{20, 30, 60, 50}, clip{0, 0, 200, 100};
    POINT origin{0, 0};
    ClientToScreen(window.window(), &origin);
    Drag::start(window, {{50, 60}});
    VISTEL(ZMoveBox)(window.window(), &box, &clip, 0, Drag::proc);
    // The clip passed in is converted in place to screen coordinates and stays that way after the
    // call.
    EXPECT_EQ(clip, (RECT{origin.x, origin.y, origin.x + 200, origin.y + 100}));
    // Moved to (50,60), keeping the 40 by 20 size.
    EXPECT_EQ(box, (RECT{50, 60, 90, 80}));
}

struct AreaCase {
    const char *name;
    POINT start;
    std::vector<POINT> path;
    RECT expected; // as returned
    bool tracked;
};

class EditArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(EditArea, TrackedInvertedAndCancelledAgain) {
    const AreaCase &c = GetParam();
    DragWindow window;
    const auto before = window.pixels();
    RECT bounds{0, 0, 120, 80};
    // The library takes the area's start from the cursor, so the cursor is placed before the call.
    window.cursorTo(c.start);
    Drag::start(window, c.path);
    RECT area = VISTEL(ZDefineEditArea)(window.window(), &bounds, Drag::proc);
    // When tracking never starts, the library returns with the button still held, so the test
    // releases it here.
    if (!c.tracked)
        leftButton(false);
    EXPECT_EQ(area, c.expected);
    EXPECT_EQ(Drag::polls > 0, c.tracked);

    // The returned area may run up or left; the inverted pixels cover its normalised form.
    const RECT inverted{std::min(area.left, area.right), std::min(area.top, area.bottom),
                        std::max(area.left, area.right), std::max(area.top, area.bottom)};
    const auto shown = window.pixels();
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 220; ++x) {
            const bool inside = x >= inverted.left && x < inverted.right && y >= inverted.top && y < inverted.bottom;
            ASSERT_EQ(shown[y][x], inside ? 'K' : 'W') << x << "," << y;
        }
    // Inverting the same area again restores the white and empties the caller's rectangle.
    VISTEL(ZCancelEditArea)(window.window(), &area);
    EXPECT_EQ(window.pixels(), before);
    EXPECT_EQ(area, (RECT{0, 0, 0, 0}));
}

// Dragging from (80,70) to (40,20) returns (80,70,40,20) as it is and inverts (40,20)-(80,70).
// Starting at (150,90), outside the 120 by 80 bounds, gives an empty area at the start point, no
// polls and nothing inverted.
INSTANTIATE_TEST_SUITE_P(
    Drags, EditArea,
    ::testing::Values(AreaCase{"DownAndRight", {30, 30}, {{50, 40}, {70, 60}}, {30, 30, 70, 60}, true},
                      AreaCase{"UpAndLeftIsNotNormalised", {80, 70}, {{40, 20}}, {80, 70, 40, 20}, true},
                      AreaCase{"StartingOutsideTracksNothing", {150, 90}, {{10, 10}}, {150, 90, 150, 90}, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vistel::test
