// What every editor dialog does whatever its content: it places itself,
// keeps a DialogBlock with its copy of the record in the dialog list, sets
// its title, closes on WM_CLOSE and leaves the list when it is destroyed.
#include <windows.h>
#include <mmsystem.h>
#include <cstdio>
#include <cstring>
#include "library_state.h"
#include "module.h"

namespace tonalis {
namespace {

// Title strings: base id + 1 on XG.
constexpr UINT kControllerTitle = 400;
// The effect and drum bases are two apart, so each keeps its GS text at the base and its XG text
// at base + 1: 480/481 and 482/483, beside the controller's 400/401.
constexpr UINT kEffectTitle = 480;
constexpr UINT kDrumTitle = 482;
constexpr size_t kTitleLength = 256;

// A failed GetWindowRect leaves the zero-initialised RECT, so the result is then all zeros.
Rect rectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// Below and right of the most recently opened editor, or of the host window.
void place(HWND dialog, const EditorRecord &record) {
    const Rect own = rectOf(dialog);
    // The offset is the caption height, and against the host window the menu height too. With a
    // 23-pixel caption and a 19-pixel menu, the first editor opens 42 pixels right of and below
    // the host's corner, and the next one 23 from it, as the placement test checks.
    int offset = GetSystemMetrics(SM_CYCAPTION);
    Rect reference{};
    // place runs before initialise appends this dialog's block, so last() is always another editor
    // and never the dialog itself.
    if (const DialogBlock *last = state().dialogs.last()) {
        reference = rectOf(static_cast<HWND>(last->window));
    } else {
        reference = rectOf(static_cast<HWND>(record.hostWindow));
        offset += GetSystemMetrics(SM_CYMENU);
    }
    const Point at = placeDialog(own.right - own.left, own.bottom - own.top, reference, offset,
                                 GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    // Only the position changes: the template's size, the z-order and the activation stay as they
    // are.
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A device the system cannot describe gives an empty name, so the title still forms, with an empty
// port.
std::string deviceName(const EditorRecord &record) {
    MIDIOUTCAPSA caps{};
    if (midiOutGetDevCapsA(record.deviceId, &caps, sizeof caps) != MMSYSERR_NOERROR)
        return "";
    return caps.szPname;
}

// "GS Control Editor - Port: <device> - Channel: <n>" and its kin.
void setTitle(HWND dialog, const DialogBlock &block) {
    const EditorRecord &record = block.record;
    const UINT standard = isXg(record) ? 1 : 0;
    UINT base = kControllerTitle;
    // Any other template, the controller editor's included, keeps the controller base.
    if (block.templateId == kEffectEditorXg || block.templateId == kEffectEditorGs)
        base = kEffectTitle;
    else if (block.templateId == kDrumEditorGs || block.templateId == kDrumEditorXg)
        base = kDrumTitle;
    const std::string format = resourceString(base + standard);
    char title[kTitleLength];
    // The effect formats use only %s, so snprintf ignores the channel argument passed after it.
    // Channel 4 in the record shows as 5.
    std::snprintf(title, sizeof title, format.c_str(), deviceName(record).c_str(), record.channel + 1);
    SetWindowTextA(dialog, title);
}

bool initialise(HWND dialog, const EditorRecord *source, int16_t templateId) {
    if (!source)
        return false;
    place(dialog, *source);
    // Zero-filled, so every field not set below starts at zero. The block keeps its own handle so
    // that release can unlock and free it.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DialogBlock));
    auto *block = memory ? static_cast<DialogBlock *>(GlobalLock(memory)) : nullptr;
    if (!block) {
        if (memory)
            GlobalFree(memory);
        showMessage(*source, kNotEnoughMemoryText);
        return false;
    }
    block->memory = memory;
    block->window = dialog;
    block->templateId = templateId;
    block->effectBlock = state().pendingEffectBlock;
    block->drumNote = kFirstDrumNote;
    // The dialog keeps a byte-for-byte copy, so later changes to the host's record do not reach
    // it. Pointers inside the copy still lead to the host's data.
    std::memcpy(&block->record, source, sizeof(EditorRecord));
    // Stored before the block joins the list. recordOf in the exports reads it for every message
    // after WM_INITDIALOG.
    SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(block));
    state().dialogs.append(block);
    setTitle(dialog, *block);
    return true;
}

// A dialog whose initialise failed never got user data, so nothing is done for it. The slot is
// cleared before freeing, so any later lookup finds null.
void release(HWND dialog) {
    auto *block = reinterpret_cast<DialogBlock *>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    if (!block)
        return;
    SetWindowLongPtrA(dialog, GWLP_USERDATA, 0);
    state().dialogs.remove(block);
    HGLOBAL memory = static_cast<HGLOBAL>(block->memory);
    GlobalUnlock(memory);
    GlobalFree(memory);
}

} // namespace

bool editorFrame(HWND dialog, UINT message, WPARAM, LPARAM lParam, int16_t templateId, INT_PTR &result) {
    switch (message) {
    case WM_INITDIALOG:
        // On failure the dialog is destroyed at once, and WM_NCDESTROY then finds no block.
        if (!initialise(dialog, reinterpret_cast<const EditorRecord *>(lParam), templateId))
            DestroyWindow(dialog);
        result = TRUE;
        return true;
    case WM_CLOSE:
        DestroyWindow(dialog);
        result = TRUE;
        return true;
    // WM_NCDESTROY is the last message a window gets, so the block lasts through every message
    // before it.
    case WM_NCDESTROY:
        release(dialog);
        result = FALSE;
        return true;
    default:
        return false;
    }
}

int16_t effectTemplate(const EditorRecord &record) { return isXg(record) ? kEffectEditorXg : kEffectEditorGs; }
int16_t drumTemplate(const EditorRecord &record) { return isXg(record) ? kDrumEditorXg : kDrumEditorGs; }

} // namespace tonalis
