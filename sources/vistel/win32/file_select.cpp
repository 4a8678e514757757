// The file dialogs are not part of this build yet: no dialog is shown and
// no file is chosen; the request is left untouched.
#include <windows.h>
#include <commdlg.h>

extern "C" BOOL WINAPI ZFileSelectOpen(LPOPENFILENAMEA) { return FALSE; }
extern "C" BOOL WINAPI ZFileSelectSave(LPOPENFILENAMEA) { return FALSE; }
extern "C" UINT_PTR WINAPI ZFileSelHookProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
