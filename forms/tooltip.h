#pragma once

#include <windows.h>

#include <string>

#include "forms/handles.h"

namespace forms {

// One tooltip window serving the controls of a form; a control with an empty
// hint has no tool, so no tip shows for it.
class Tooltip {
 public:
  explicit Tooltip(HWND owner);
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  void setHint(HWND control, const std::wstring& text) noexcept;
  [[nodiscard]] HWND handle() const noexcept { return tip_.get(); }

 private:
  UniqueWindow tip_;
};

}  // namespace forms
