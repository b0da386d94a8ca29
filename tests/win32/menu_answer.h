#pragma once

#include <windows.h>

#include <utility>
#include <vector>

// Presses keys in the next pop-up menu this thread opens, from a timer that
// runs inside the menu's own loop, as a user would once the menu shows.
// Keys posted before the menu opens could be taken by a loop that runs
// first (the tray's step to the foreground runs one).
class MenuAnswer {
 public:
  explicit MenuAnswer(std::vector<WPARAM> keys) : timer_(SetTimer(nullptr, 0, 10, &MenuAnswer::tick)) {
    keys_ = std::move(keys);
  }
  ~MenuAnswer() {
    KillTimer(nullptr, timer_);
    keys_.clear();
  }
  MenuAnswer(const MenuAnswer&) = delete;
  MenuAnswer& operator=(const MenuAnswer&) = delete;

 private:
  static BOOL CALLBACK findMenu(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && lstrcmpW(name, L"#32768") == 0) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }

  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &findMenu, reinterpret_cast<LPARAM>(&menu));
    if (menu == nullptr || keys_.empty()) return;
    for (WPARAM key : std::exchange(keys_, {})) PostMessageW(menu, WM_KEYDOWN, key, 0);
  }

  static inline std::vector<WPARAM> keys_;
  UINT_PTR timer_;
};
