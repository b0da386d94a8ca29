#pragma once

#include <windows.h>

#include <string>

namespace forms {

// One tooltip window serving the controls of a form; a control with an empty
// hint has no tool, so no tip shows for it.
class Tooltip {
 public:
  explicit Tooltip(HWND owner);
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  void setHint(HWND control, const std::wstring& text) noexcept;
  [[nodiscard]] HWND handle() const noexcept { return tip_; }

 private:
  HWND tip_;
};

}  // namespace forms
