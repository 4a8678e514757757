// What the Win32 binding's pieces share: the library's instance, its GDI
// objects and the editor dialog frame.
#pragma once
#include <windows.h>
#include <string>
#include "dialog_list.h"
#include "tonalis.h"

namespace tonalis {

// The library's own module, kept at attach, and the stock black brush of
// the dialogs' value fields.
HINSTANCE instance();
HBRUSH blackBrush();

// The platform operations on the real Win32 calls.
void installWin32Platform();

// Bitmaps: loaded once per process by ensureBitmaps (win32_platform), freed
// at detach. bitmap(id) is null until they are loaded.
bool loadBitmaps(const EditorRecord &record);
void deleteBitmaps();
HBITMAP bitmap(int id);

// The text of a string resource of the library.
std::string resourceString(UINT id);
// "Not Enough Memory !" and the other boxes: OK button, the record's
// caption, the host window as owner.
void showMessage(const EditorRecord &record, UINT textId);

// The common part of every editor dialog procedure: placement, the
// DialogBlock, the title, closing and the final clean-up. Returns true when
// it handled the message; `result` is the dialog procedure's answer.
bool editorFrame(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int16_t templateId, INT_PTR &result);
// The template an editor dialog procedure serves for a standard.
int16_t effectTemplate(const EditorRecord &record);
int16_t drumTemplate(const EditorRecord &record);

} // namespace tonalis
