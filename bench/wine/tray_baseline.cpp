// tray_baseline: the least a tray-resident program can be: one hidden
// top-level window and one icon in the notification area, nothing else. It
// ends when its window is asked to close (close_window.exe), taking its icon
// out first. The start-up benchmark runs it beside the launcher as the
// yardstick for the time to the tray icon and for memory.
#include <windows.h>

#include <shellapi.h>

namespace {

constexpr UINT kIconId = 1;
constexpr UINT kCallback = WM_APP + 1;
constexpr wchar_t kTitle[] = L"JostlebarTrayBaseline";

NOTIFYICONDATAW iconData(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = window;
  data.uID = kIconId;
  return data;
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_CLOSE) {
    NOTIFYICONDATAW data = iconData(window);
    Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.lpszClassName = kTitle;
  if (RegisterClassW(&wc) == 0) return 1;
  HWND window = CreateWindowExW(0, kTitle, kTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;

  NOTIFYICONDATAW data = iconData(window);
  data.uFlags = NIF_ICON | NIF_MESSAGE;
  data.uCallbackMessage = kCallback;
  data.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) return 1;

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
