// wm_close TITLE: posts a close request to the top-level window of the
// program's form class with that title, as the system does when asked to
// close a window. Exit code 0 when a window was found.
#include <windows.h>

#include "forms/names.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND window = FindWindowW(forms::names::kFormClass, argv[1]);
  if (window == nullptr) return 1;
  return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}
