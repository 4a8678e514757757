// The knob control "zelknob32" that the host supplies to the editor
// dialogs of tonalis.dll. The contract the dialogs rely on:
//   1024  lParam = minimum | maximum << 16     set the range
//   1026  wParam 1, lParam = value             set and show the value
//   1027                                       returns the value
//   1030  lParam = colour                      colour of the marking
//   1032  lParam = bitmap                      face bitmap (red is transparent)
// and WM_COMMAND (id, 30) to the parent, lParam = the knob, whenever the
// user turns it. The value is always inside the range: setting a range
// moves it in, setting a value outside the range stores the nearest end.
// Setting a value sends no notification. The user turns the knob by
// dragging up or down, with the wheel or with the arrow, page, home and
// end keys.
#pragma once
#include <windows.h>

constexpr const char *kKnobClass = "zelknob32";

// Registers the class as a global class, so that dialogs of any module of
// the process can create knobs. False if the class cannot be registered.
bool registerKnobClass(HINSTANCE instance);
