// wm_close TITLE [any]: posts a close request to the top-level window of the
// program's form class with that title (with "any": of any class), as the
// system does when asked to close a window. Exit code 0 when a window was
// found.
#include <windows.h>

#include <string>

#include "forms/names.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const bool anyClass = argc > 2 && std::wstring(argv[2]) == L"any";
  HWND window = FindWindowW(anyClass ? nullptr : forms::names::kFormClass, argv[1]);
  if (window == nullptr) return 1;
  return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}
