// The DLL's exports. No exception leaves them: a failure inside a call ends
// that call and the host goes on.
#include <windows.h>
#include "entry.h"
#include "module.h"

using namespace tonalis;

extern "C" void WINAPI GMGSXGEntry(EditorRecord *record, uint32_t mode) {
    try {
        gmgsxgEntry(record, mode);
    } catch (...) {
    }
}

namespace {

// The editor dialogs' content comes with their controls; until then each
// runs the common frame only.
INT_PTR editorDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int16_t templateId) {
    try {
        INT_PTR result = FALSE;
        if (editorFrame(dialog, message, wParam, lParam, templateId, result))
            return result;
    } catch (...) {
    }
    return FALSE;
}

// The record a dialog is being created with (WM_INITDIALOG), or its copy.
const EditorRecord *recordOf(HWND dialog, UINT message, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return reinterpret_cast<const EditorRecord *>(lParam);
    const auto *block = reinterpret_cast<const DialogBlock *>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    return block ? &block->record : nullptr;
}

} // namespace

extern "C" INT_PTR WINAPI CCDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return editorDialog(dialog, message, wParam, lParam, kControllerEditor);
}

extern "C" INT_PTR WINAPI FXDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const EditorRecord *record = recordOf(dialog, message, lParam);
    return record ? editorDialog(dialog, message, wParam, lParam, effectTemplate(*record)) : FALSE;
}

extern "C" INT_PTR WINAPI DRDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const EditorRecord *record = recordOf(dialog, message, lParam);
    return record ? editorDialog(dialog, message, wParam, lParam, drumTemplate(*record)) : FALSE;
}

// The bank list is a modal dialog of the controller editor; its content
// comes with that editor.
extern "C" INT_PTR WINAPI SelBankDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The button subclass and the envelope graph come with the controller
// editor; until then both behave as plain windows.
extern "C" LRESULT WINAPI ButtonSubWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

extern "C" LRESULT WINAPI EnvWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
