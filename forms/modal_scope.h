#pragma once

#include <windows.h>

#include <vector>

namespace forms {

// While alive, a box of the program is up: the form that held the program's
// focus is deactivated, and this thread's other visible, enabled top-level
// windows are disabled, so that the box is modal to the whole program: no
// form takes a click, and no form's handler runs inside the box's loop. They
// are enabled again however the scope ends, hidden meanwhile or not.
class ModalScope {
 public:
  ModalScope() noexcept;
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  static BOOL CALLBACK collect(HWND window, LPARAM self) noexcept;
  std::vector<HWND> disabled_;
};

// Whether a box of the program is up. What runs inside its loop (a timer's
// tick) asks, and holds back what would take the user elsewhere.
[[nodiscard]] bool boxShowing() noexcept;

}  // namespace forms
