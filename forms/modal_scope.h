#pragma once

#include <windows.h>

#include <vector>

namespace forms {

// While alive, this thread's other visible, enabled top-level windows are
// disabled, so that a box is modal to the whole program: no form takes a
// click, and no form's handler runs inside the box's loop. They are enabled
// again however the scope ends.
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

}  // namespace forms
