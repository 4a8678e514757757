// Alert and message boxes driven through window messages: the owner window
// receives WM_ENTERIDLE once the modal alert is up and idle, looks at it and
// answers with a key or a click, as a user would.
#include <functional>
#include "alert.h"
#include "vistel_test.h"

namespace vistel::test {
namespace {

// Registers the environment with the test framework, which takes ownership of it. The pointer is
// kept only so the registration runs during static initialisation.
const auto *const loaded = ::testing::AddGlobalTestEnvironment(new LoadedResources);

constexpr UINT_PTR kSafetyTimer = 1;
constexpr UINT kSafetyMs = 20000;  // only ends an alert a broken script left open
// A result no alert gives, used when the safety timer or a test ends a dialog itself.
constexpr INT_PTR kAbandoned = -99;

// The alert's owner: runs the script once when the alert is idle.
class Owner {
public:
    // Each Owner creates a visible window holding an edit control with the focus. Tests can then
    // check that the focus returns there after an alert. The alert counter is reset here.
    Owner() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "VistelAlertOwner";
        RegisterClassA(&wc);
        window_ = CreateWindowA(wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr, wc.hInstance, nullptr);
        edit_ = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, window_, nullptr, nullptr, nullptr);
        SetFocus(edit_);
        opened = 0;
    }
    ~Owner() { DestroyWindow(window_); }
    HWND window() const { return window_; }
    HWND edit() const { return edit_; }

    // The script for the next alert; it must end the alert.
    static inline std::function<void(HWND)> script;
    static inline int opened = 0;

private:
    // The script is moved out and cleared before it runs. Later idle messages for the same alert,
    // which come while posted input is pending, then find no script and run nothing.
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && script) {
            HWND dialog = reinterpret_cast<HWND>(lParam);
            ++opened;
            auto run = std::move(script);
            script = nullptr;
            // The safety timer starts with the script. If it fires and a window other than the
            // owner is active, the test fails and that dialog is ended with kAbandoned.
            SetTimer(hwnd, kSafetyTimer, kSafetyMs, nullptr);
            run(dialog);
            return 0;
        }
        if (message == WM_TIMER && wParam == kSafetyTimer) {
            KillTimer(hwnd, kSafetyTimer);
            if (HWND dialog = GetActiveWindow(); dialog && dialog != hwnd) {
                ADD_FAILURE() << "the alert was left open";
                EndDialog(dialog, kAbandoned);
            }
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    HWND window_, edit_;
};

// What a user does to close the alert.
struct Action {
    enum Kind { Key, Click } kind;
    int value; // virtual key or button number
};
constexpr Action kEscape{Action::Key, VK_ESCAPE};
constexpr Action kEnter{Action::Key, VK_RETURN};
constexpr Action click(int button) { return {Action::Click, button}; }

// A key goes to the focused control, or to the dialog when nothing has the focus. A click is
// posted as BM_CLICK to the button whose control identifier is the number.
void perform(HWND dialog, Action action) {
    if (action.kind == Action::Key) {
        HWND focus = GetFocus();
        PostMessageA(focus ? focus : dialog, WM_KEYDOWN, action.value, 0);
    } else {
        PostMessageA(GetDlgItem(dialog, action.value), BM_CLICK, 0, 0);
    }
}

// What the alert showed.
struct Seen {
    std::string message;
    std::vector<std::string> labels; // the visible, enabled buttons 1-3
    int picture = 0;                 // the visible picture control (dark look), or 0
    bool iconControl = false;        // the plain look's icon control is there
    int defaultButton = 0;
    int focused = 0;                 // the button with the focus
    std::vector<RECT> buttons;       // their rectangles in the dialog
    RECT frame{};
};

// Reads only buttons 1 to 3 that are visible and enabled. For each it takes the label, the
// rectangle relative to the dialog, and whether it has the focus.
Seen look(HWND dialog) {
    Seen seen;
    char text[512];
    GetDlgItemTextA(dialog, ZALERT_MESSAGE_ID, text, sizeof text);
    seen.message = text;
    for (int n = 1; n <= 3; ++n) {
        HWND button = GetDlgItem(dialog, n);
        if (!IsWindowVisible(button) || !IsWindowEnabled(button))
            continue;
        GetWindowTextA(button, text, sizeof text);
        seen.labels.push_back(text);
        RECT r;
        VISTEL(ZGetChildWindowPos)(dialog, button, &r);
        seen.buttons.push_back(r);
        if (GetFocus() == button)
            seen.focused = n;
    }
    // Checks the four picture identifiers after ZPIC_FIRST_BITMAP. If several were visible, the
    // last one would be recorded.
    for (int id = ZPIC_FIRST_BITMAP + 1; id <= ZPIC_FIRST_BITMAP + 4; ++id)
        if (HWND picture = GetDlgItem(dialog, id); picture && IsWindowVisible(picture))
            seen.picture = id;
    seen.iconControl = GetDlgItem(dialog, ZALERT_ICON_ID) != nullptr;
    const LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // DM_GETDEFID puts DC_HASDEFID in the high word only when there is a default button. Otherwise
    // this records 0.
    seen.defaultButton = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : 0;
    VISTEL(ZGetChildWindowPos)(dialog, GetDlgItem(dialog, ZALERT_FRAME_ID), &seen.frame);
    return seen;
}

// Runs one alert: shows it with `show`, looks at it, answers with `action`.
int runAlert(Owner &owner, std::function<int(HWND)> show, Action action, Seen &seen) {
    Owner::script = [&](HWND dialog) {
        seen = look(dialog);
        perform(dialog, action);
    };
    const int result = show(owner.window());
    // Cleared in case the alert never went idle and the script was never taken.
    Owner::script = nullptr;
    return result;
}

// The buttons share the frame's inner width with 8-pixel gaps.
void expectLaidOutAcrossTheFrame(const Seen &seen) {
    // Compares each button with the spans layoutButtons computes for the frame and the button
    // count. All buttons share the first one's top.
    const auto spans = layoutButtons(seen.frame.left, seen.frame.right, static_cast<int>(seen.buttons.size()));
    ASSERT_EQ(spans.size(), seen.buttons.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(seen.buttons[i].left, spans[i].left) << "button " << i + 1;
        EXPECT_EQ(seen.buttons[i].right - seen.buttons[i].left, spans[i].width) << "button " << i + 1;
        EXPECT_EQ(seen.buttons[i].top, seen.buttons[0].top);
    }
    // The last button must reach to within 8 pixels of the frame's right edge, plus one pixel of
    // slack per button.
    EXPECT_GE(spans.back().left + spans.back().width, seen.frame.right - 8 - static_cast<int>(spans.size()));
}

TEST(AlertBox, PlainTextShowsTheStopPictureAndOneDefaultButtonAcrossTheFrame) {
    Owner owner;
    Seen seen;
    // Escape on an alert answers IDCANCEL, not a button number.
    const int result = runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox)(o, "Disk full"); }, kEscape, seen);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Owner::opened, 1);
    EXPECT_EQ(seen.message, "Disk full");
    EXPECT_EQ(seen.picture, ZPIC_FIRST_BITMAP + ZPIC_STOP);
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"O K"}));
    EXPECT_EQ(seen.defaultButton, 1);
    EXPECT_EQ(seen.focused, 1);
    expectLaidOutAcrossTheFrame(seen);
    EXPECT_EQ(seen.buttons[0].left, seen.frame.left + 8);
    EXPECT_EQ(seen.buttons[0].right, seen.frame.right - 8);
    // The focus goes back to the owner's edit control once the alert closes.
    EXPECT_EQ(GetFocus(), owner.edit()); // the focus comes back
}

TEST(AlertBox, TheDefaultButtonOfTheStringHasTheFocusAndAnswersEnter) {
    Owner owner;
    Seen seen;
    const int result = runAlert(
        owner, [](HWND o) { return VISTEL(ZAlertBox)(o, "2.3.Save changes?|Oui|Non|Annuler"); }, kEnter, seen);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(seen.message, "Save changes?");
    EXPECT_EQ(seen.picture, ZPIC_FIRST_BITMAP + ZPIC_EXCLAMATION);
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"Oui", "Non", "Annuler"}));
    EXPECT_EQ(seen.defaultButton, 2);
    EXPECT_EQ(seen.focused, 2);
    expectLaidOutAcrossTheFrame(seen);
    // Neighbouring buttons are 8 pixels apart, and the first and third buttons have the same
    // width.
    EXPECT_EQ(seen.buttons[1].left - seen.buttons[0].right, 8);
    EXPECT_EQ(seen.buttons[0].right - seen.buttons[0].left, seen.buttons[2].right - seen.buttons[2].left);
}

TEST(AlertBox, AnyButtonClosesItWithItsNumber) {
    Owner owner;
    for (int button = 1; button <= 3; ++button) {
        Seen seen;
        const int result =
            runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox)(o, "1.0.Pick|A|B|C"); }, click(button), seen);
        EXPECT_EQ(result, button);
        // Picture 0 in "1.0." leaves no picture visible.
        EXPECT_EQ(seen.picture, 0);
    }
}

TEST(AlertBox, TextLongerThanTheWorkingCopyIsCutAndKeepsItsButtons) {
    Owner owner;
    Seen seen;
    const std::string text = "2.1." + std::string(400, 'm') + "|Oui|Non";
    const int result = runAlert(owner, [&](HWND o) { return VISTEL(ZAlertBox)(o, text.c_str()); }, click(2), seen);
    EXPECT_EQ(result, 2);
    // Expects 243 letters: 255 minus the 4-character "2.1." minus the 8-character "|Oui|Non". The
    // cut falls inside the message, and both labels stay whole.
    EXPECT_EQ(seen.message, std::string(255 - 4 - 8, 'm'));
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"Oui", "Non"}));
    EXPECT_EQ(seen.defaultButton, 2);
}

TEST(AlertBox, MissingFieldsStillGiveAButtonToClose) {
    Owner owner;
    // Empty text, a prefix alone, and text with no bar each still give a single "O K" button that
    // answers 1.
    for (const char *text : {"", "2.", "3.9.No bar"}) {
        Seen seen;
        const int result = runAlert(owner, [&](HWND o) { return VISTEL(ZAlertBox)(o, text); }, kEnter, seen);
        EXPECT_EQ(result, 1) << text;
        EXPECT_EQ(seen.labels, (std::vector<std::string>{"O K"})) << text;
        EXPECT_EQ(seen.focused, 1) << text;
    }
    Seen seen;
    // A null string still opens an alert, and Escape closes it with IDCANCEL.
    EXPECT_EQ(runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox)(o, nullptr); }, kEscape, seen), IDCANCEL);
}

TEST(AlertBox2, PlainLookWithTheSystemIconAndPushButtons) {
    Owner owner;
    Seen seen;
    const int result =
        runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox2)(o, "3.2.Plain look?|Un|Deux|Trois"); }, kEnter, seen);
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(seen.iconControl);
    EXPECT_EQ(seen.picture, 0);
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"Un", "Deux", "Trois"}));
    EXPECT_EQ(seen.defaultButton, 3);
    EXPECT_EQ(seen.focused, 3);
    expectLaidOutAcrossTheFrame(seen);

    // Plain text in this look also closes with IDCANCEL on Escape.
    EXPECT_EQ(runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox2)(o, "Gone"); }, kEscape, seen), IDCANCEL);
}

// ZMsgBox: labels by type, answers by button, Esc and Enter.
struct MsgBoxCase {
    const char *name;
    UINT style;
    std::vector<std::string> labels;
    Action action;
    int result;
    int picture;
};

class MsgBox : public ::testing::TestWithParam<MsgBoxCase> {};

TEST_P(MsgBox, LabelsAndResult) {
    const MsgBoxCase &c = GetParam();
    Owner owner;
    Seen seen;
    // The title is passed but not checked. Only the message, labels, picture and answer are
    // compared.
    const int result =
        runAlert(owner, [&](HWND o) { return VISTEL(ZMsgBox)(o, "Message", "not shown", c.style); }, c.action, seen);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen.labels, c.labels);
    EXPECT_EQ(seen.message, "Message");
    EXPECT_EQ(seen.picture, c.picture);
}

// The yes, no and cancel labels are ordered Oui, Annuler, Non. A click on button 2 therefore
// answers IDCANCEL.
const std::vector<std::string> kOk = {"O K"}, kYesCancelNo = {"Oui", "Annuler", "Non"},
                               kRetryAbortIgnore = {"R\xE9" "essayer", "Annuler", "Ignorer"}, kYesNo = {"Oui", "Non"},
                               kRetryCancel = {"R\xE9" "essayer", "Annuler"}, kOkCancel = {"O K", "Annuler"};
constexpr int kStop = ZPIC_FIRST_BITMAP + 1, kQuestion = ZPIC_FIRST_BITMAP + 2, kInformation = ZPIC_FIRST_BITMAP + 4;

INSTANTIATE_TEST_SUITE_P(
    Styles, MsgBox,
    ::testing::Values(MsgBoxCase{"OkButton", MB_OK, kOk, click(1), IDOK, 0},
                      MsgBoxCase{"OkEscape", MB_OK, kOk, kEscape, IDCANCEL, 0},
                      MsgBoxCase{"OkCancelEnter", MB_OKCANCEL | MB_ICONHAND, kOkCancel, kEnter, IDOK, kStop},
                      MsgBoxCase{"YesNoCancelYes", MB_YESNOCANCEL, kYesCancelNo, click(1), IDYES, 0},
                      MsgBoxCase{"YesNoCancelCancel", MB_YESNOCANCEL, kYesCancelNo, click(2), IDCANCEL, 0},
                      MsgBoxCase{"YesNoCancelNo", MB_YESNOCANCEL, kYesCancelNo, click(3), IDNO, 0},
                      MsgBoxCase{"RetryAbortIgnoreRetry", MB_ABORTRETRYIGNORE, kRetryAbortIgnore, click(1), IDRETRY, 0},
                      MsgBoxCase{"RetryAbortIgnoreAbort", MB_ABORTRETRYIGNORE, kRetryAbortIgnore, click(2), IDABORT, 0},
                      MsgBoxCase{"RetryAbortIgnoreIgnore", MB_ABORTRETRYIGNORE, kRetryAbortIgnore, click(3), IDIGNORE, 0},
                      MsgBoxCase{"YesNoEscape", MB_YESNO | MB_ICONQUESTION, kYesNo, kEscape, IDNO, kQuestion},
                      MsgBoxCase{"YesNoSecondDefault", MB_YESNO | MB_DEFBUTTON2, kYesNo, kEnter, IDNO, 0},
                      MsgBoxCase{"RetryCancelRetry", MB_RETRYCANCEL | MB_ICONINFORMATION, kRetryCancel, click(1), IDRETRY,
                                 kInformation}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MsgBoxEmpty, AnswersOkWithoutShowingAnything) {
    Owner owner;
    // If any dialog appeared, this script would end it with kAbandoned. Together with opened
    // staying 0, this shows that no alert was shown.
    Owner::script = [](HWND dialog) { EndDialog(dialog, kAbandoned); };
    EXPECT_EQ(VISTEL(ZMsgBox)(owner.window(), "", "title", MB_YESNO), IDOK);
    EXPECT_EQ(VISTEL(ZMsgBox)(owner.window(), nullptr, "title", MB_YESNO), IDOK);
    EXPECT_EQ(Owner::opened, 0);
    Owner::script = nullptr;
}

TEST(AlertResources, NoGdiObjectIsLeftByAnAlert) {
    Owner owner;
    Seen seen;
    // The first alerts load the platform's shared icons, which it keeps.
    runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox)(o, "2.4.Warm up|A|B"); }, kEscape, seen);
    runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox2)(o, "2.4.Warm up|A|B"); }, kEscape, seen);
    const int objects = gdiObjectCount();
    runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox)(o, "2.4.Again|A|B"); }, kEscape, seen);
    runAlert(owner, [](HWND o) { return VISTEL(ZAlertBox2)(o, "2.4.Again|A|B"); }, kEscape, seen);
    // Two more alerts must leave the process's GDI object count unchanged.
    EXPECT_EQ(gdiObjectCount(), objects);
}

TEST(DialogHelpers, CentreOnTheScreenOneCaptionLower) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 3, 4, 251, 131, nullptr, nullptr, nullptr, nullptr);
    VISTEL(ZDlgCenter)(window);
    RECT r;
    GetWindowRect(window, &r);
    // The window is centred on the screen: on a 1920-pixel-wide screen, (1920 - 251) / 2 gives
    // 834. The top is then lowered by one caption height.
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 251) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 131) / 2 + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(r.right - r.left, 251);
    DestroyWindow(window);
}

TEST(DialogHelpers, ChildPositionInTheParentsClientArea) {
    HWND parent = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW, 40, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowA("STATIC", "", WS_CHILD, 10, 20, 30, 40, parent, nullptr, nullptr, nullptr);
    RECT r;
    VISTEL(ZGetChildWindowPos)(parent, child, &r);
    // A child at (10, 20) sized 30 by 40 gives {10, 20, 40, 60} in the parent's client
    // coordinates.
    EXPECT_EQ(r, (RECT{10, 20, 40, 60}));
    // A null destination is passed too. The test only needs the call to return.
    VISTEL(ZGetChildWindowPos)(parent, child, nullptr);
    DestroyWindow(parent);
}

TEST(DialogHelpers, ControlColoursByMessage) {
    struct Case {
        UINT message;
        int brush; // stock object, -1 for none
        int mode;  // background mode afterwards
    };
    // Each case pairs a message with the brush ZCtlColor should return and the background mode it
    // should leave. Messages outside the table return no brush and leave the mode at OPAQUE.
    for (const Case &c : {Case{WM_CTLCOLORBTN, LTGRAY_BRUSH, TRANSPARENT}, Case{WM_CTLCOLORDLG, LTGRAY_BRUSH, OPAQUE},
                          Case{WM_CTLCOLORSTATIC, NULL_BRUSH, TRANSPARENT}, Case{WM_CTLCOLOREDIT, -1, OPAQUE},
                          Case{WM_PAINT, -1, OPAQUE}}) {
        Canvas canvas(2, 2);
        SetBkMode(canvas.dc(), OPAQUE);
        HBRUSH brush = VISTEL(ZCtlColor)(reinterpret_cast<WPARAM>(canvas.dc()), c.message);
        EXPECT_EQ(brush, c.brush < 0 ? nullptr : GetStockObject(c.brush)) << c.message;
        EXPECT_EQ(GetBkMode(canvas.dc()), c.mode) << c.message;
    }
}

} // namespace
} // namespace vistel::test
