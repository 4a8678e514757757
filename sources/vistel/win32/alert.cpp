// The alert dialogs and the message box built on them.
#include "alert.h"
#include "library.h"
#include "vistel.h"

namespace vistel::win32 {

namespace {

// The dark template has white text on black; the plain one is told apart by containing the system
// icon control.
constexpr const char *kDarkTemplate = "ALERT";
constexpr const char *kPlainTemplate = "ALERT2";
constexpr int kFirstButtonId = 1;
// Owner-drawn controls with ids 1-9 are drawn as standard buttons; higher ids are the icon, the
// panel or boxes.
constexpr WPARAM kLastDrawnButtonId = 9; // owner-drawn ids below 10 are the buttons
// Indexed by picture - 1, so pictures 1 to kLastPicture map in order to the hand, question,
// exclamation and asterisk icons.
const LPCSTR kSystemIcons[kLastPicture] = {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};

// The plain look is the template with the system icon's control.
bool plainLook(HWND dialog) { return GetDlgItem(dialog, ZALERT_ICON_ID) != nullptr; }

// The alert text reaches WM_INITDIALOG as the dialog parameter; focus is put back afterwards only
// if that window still exists, since it may have been destroyed while the dialog ran.
int runAlert(HWND owner, LPCSTR text, const char *dialogTemplate) {
    HWND focus = GetFocus();
    const INT_PTR result =
        DialogBoxParamA(instance(), dialogTemplate, owner, ZAlertBoxDlgProc, reinterpret_cast<LPARAM>(text));
    if (focus && IsWindow(focus))
        SetFocus(focus);
    // The result is the command id passed to EndDialog, which is the id of the pressed button.
    return static_cast<int>(result);
}

// Labels go to buttons 1..count in order, which are shown and enabled; buttons beyond the label
// count are left as the template has them.
void showButtons(HWND dialog, const Alert &alert) {
    const int count = static_cast<int>(alert.labels.size());
    for (int n = 0; n < count; ++n) {
        HWND button = GetDlgItem(dialog, kFirstButtonId + n);
        SetWindowTextA(button, alert.labels[n].c_str());
        ShowWindow(button, SW_SHOW);
        EnableWindow(button, TRUE);
    }
    // Equal widths across the frame's inner width, at the first button's height.
    RECT frame, first;
    ZGetChildWindowPos(dialog, GetDlgItem(dialog, ZALERT_FRAME_ID), &frame);
    ZGetChildWindowPos(dialog, GetDlgItem(dialog, kFirstButtonId), &first);
    // The frame's width is split into equal spans, one per button, and every button takes the
    // first button's top and height, so only x and width change.
    const auto spans = layoutButtons(frame.left, frame.right, count);
    for (int n = 0; n < count; ++n)
        MoveWindow(GetDlgItem(dialog, kFirstButtonId + n), spans[n].left, first.top, spans[n].width,
                   first.bottom - first.top, FALSE);
}

// In the plain look the system icon handle is kept in DWLP_USER for drawAlertItem to draw; the
// dark look instead shows its own bitmap control ZPIC_FIRST_BITMAP + picture.
INT_PTR initAlert(HWND dialog, LPCSTR text) {
    const Alert alert = parseAlert(text);
    if (alert.picture != kPictureNone) {
        if (plainLook(dialog))
            SetWindowLongPtrA(dialog, DWLP_USER,
                              reinterpret_cast<LONG_PTR>(LoadIconA(nullptr, kSystemIcons[alert.picture - 1])));
        else
            ShowWindow(GetDlgItem(dialog, ZPIC_FIRST_BITMAP + alert.picture), SW_SHOW);
    }
    SetDlgItemTextA(dialog, ZALERT_MESSAGE_ID, alert.message.c_str());
    showButtons(dialog, alert);
    SendMessageA(dialog, DM_SETDEFID, alert.defaultButton, 0);
    ZDlgCenter(dialog);
    // The default button takes the focus, and FALSE keeps the dialog
    // manager from moving it (and the default) to the first button.
    SetFocus(GetDlgItem(dialog, alert.defaultButton));
    return FALSE;
}

// Dispatches WM_DRAWITEM by control id: buttons, then the icon, then the panel, and any other id
// is drawn as a box.
INT_PTR drawAlertItem(HWND dialog, WPARAM id, LPARAM lParam) {
    auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lParam);
    if (id <= kLastDrawnButtonId) {
        ZStdButton(dis);
        // Making the focused button the default keeps Enter tied to whichever button has the focus
        // as the user tabs around.
        if (dis->itemState & ODS_FOCUS)
            SendMessageA(dialog, DM_SETDEFID, id, 0); // the focused button is the default
        return TRUE;
    }
    if (id == ZALERT_ICON_ID) {
        if (HICON icon = reinterpret_cast<HICON>(GetWindowLongPtrA(dialog, DWLP_USER)))
            DrawIcon(dis->hDC, 0, 0, icon);
        return reinterpret_cast<INT_PTR>(stock().null);
    }
    if (id == ZALERT_PANEL_ID)
        return ZSelectableText("", lParam, stock().black, VISTEL_BLACK);
    return ZBox(id, lParam);
}

} // namespace

} // namespace vistel::win32

using namespace vistel;
using namespace vistel::win32;

extern "C" int WINAPI ZAlertBox(HWND hWnd, LPCSTR AlertText) { return runAlert(hWnd, AlertText, kDarkTemplate); }

extern "C" int WINAPI ZAlertBox2(HWND hWnd, LPCSTR AlertText) { return runAlert(hWnd, AlertText, kPlainTemplate); }

extern "C" INT_PTR WINAPI ZAlertBoxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return guarded<INT_PTR>(FALSE, [&] { return initAlert(hWnd, reinterpret_cast<LPCSTR>(lParam)); });
    case WM_DRAWITEM:
        // WM_DRAWITEM without its DRAWITEMSTRUCT is not handled.
        return lParam ? drawAlertItem(hWnd, wParam, lParam) : FALSE;
    case WM_CTLCOLORBTN:
        return reinterpret_cast<INT_PTR>(stock().null);
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(ZCtlColor(wParam, message));
    // Static controls draw on a transparent background: grey brush and default text colour in the
    // plain look, white text on black in the dark look.
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        if (plainLook(hWnd))
            return reinterpret_cast<INT_PTR>(stock().lightGrey);
        SetTextColor(dc, VISTEL_WHITE);
        return reinterpret_cast<INT_PTR>(stock().black);
    }
    case WM_COMMAND:
        // The control id in the low word becomes runAlert's return value.
        EndDialog(hWnd, LOWORD(wParam)); // any command closes it: a button, Enter, Esc (2)
        return TRUE;
    default:
        return FALSE;
    }
}

// Null or empty text returns IDOK without showing anything; otherwise the style turns into alert
// text, and the pressed button id is mapped back to a message box result, with -1 mapped the same
// way as the fallback given to guarded.
extern "C" int WINAPI ZMsgBox(HWND hwndParent, LPCSTR lpszText, LPCSTR, UINT Style) {
    if (!lpszText || !*lpszText)
        return IDOK;
    return guarded(messageBoxResult(Style, -1), [&] {
        const std::string alert = messageBoxAlert(lpszText, Style);
        return messageBoxResult(Style, ZAlertBox(hwndParent, alert.c_str()));
    });
}
