// tray_baseline: the least a tray-resident program can be: one hidden
// top-level window and one icon in the notification area, nothing else. It
// ends when its window is asked to close (close_window.exe), taking its icon
// out first. The start-up benchmark runs it beside the launcher as the
// yardstick for the time to the tray icon and for memory.
#include <windows.h>

#include <shellapi.h>

#include "bench/wine/baseline_tray.h"

namespace {

constexpr wchar_t kTitle[] = L"JostlebarTrayBaseline";

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HWND window = baseline::makeWindow(instance, kTitle, 0, 0);
  if (window == nullptr) return 1;

  NOTIFYICONDATAW data = baseline::iconData(window);
  data.uFlags = NIF_ICON | NIF_MESSAGE;
  data.uCallbackMessage = baseline::kCallback;
  data.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) return 1;

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
