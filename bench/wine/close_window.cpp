// close_window TITLE: asks the top-level window with that title, of any class,
// to close, as the system does. The start-up benchmark ends the launcher
// ("Form1") and the tray yardstick with it, so that each takes its tray icon
// out. Exit code 0 when a window was found.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR title, int) {
  if (title == nullptr || *title == L'\0') return 2;
  HWND window = FindWindowW(nullptr, title);
  if (window == nullptr) return 1;
  return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}
