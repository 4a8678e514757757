// The PC-keyboard hook is not part of this build yet: nothing is
// installed, no key is consumed, the key-map dialog answers Cancel, and
// the host's record is left untouched.
#include "vistel.h"

extern "C" BOOL WINAPI ZKeyHookInit(LPZKEYHOOK) { return FALSE; }
extern "C" void WINAPI ZKeyHookEnd(LPZKEYHOOK) {}
extern "C" LRESULT WINAPI ZKeyHookProc(LPZKEYHOOK, int, WPARAM, LPARAM) { return 0; }
extern "C" void WINAPI ZSetKeyMap(LPZKEYHOOK) {}
extern "C" int WINAPI ZPCKeyboardDlg(LPZKEYHOOK) { return IDCANCEL; }
extern "C" INT_PTR WINAPI ZPCKeyboardDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
