#pragma once

// What both tray yardsticks share: their one icon, and a window procedure
// that takes the icon out when the window is asked to close, then ends the
// program.
#include <windows.h>

#include <shellapi.h>

namespace baseline {

inline constexpr UINT kIconId = 1;
inline constexpr UINT kCallback = WM_APP + 1;

inline NOTIFYICONDATAW iconData(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = window;
  data.uID = kIconId;
  return data;
}

inline LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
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

// The yardstick's one hidden window, of a class named `title` whose
// procedure is the one above; null when it cannot be made.
inline HWND makeWindow(HINSTANCE instance, const wchar_t* title, int width, int height) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.lpszClassName = title;
  if (RegisterClassW(&wc) == 0) return nullptr;
  return CreateWindowExW(0, title, title, WS_POPUP, 0, 0, width, height, nullptr, nullptr, instance, nullptr);
}

}  // namespace baseline
