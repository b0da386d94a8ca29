// hide_window TITLE: hides the program's top-level form window with that
// title, through the same ShowWindow(SW_HIDE) that the form uses to hide
// itself. The pop-up latency benchmark uses it to put the launcher window away
// between two shakes. Exit code 0 when a window was found.
#include <windows.h>

#include "forms/names.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR title, int) {
  if (title == nullptr || *title == L'\0') return 2;
  HWND window = FindWindowW(forms::names::kFormClass, title);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_HIDE);
  return 0;
}
