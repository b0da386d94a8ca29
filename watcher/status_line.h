#pragma once

#include <windows.h>

#include "forms/label.h"

// The launcher's status line: the clock, or on the Windows 9x family the free
// system resources. Refreshed on every poll tick while the launcher shows and
// as it turns visible; a refresh within the second already shown changes
// nothing.
class StatusLine {
 public:
  explicit StatusLine(forms::Label& label) noexcept : label_(label) {}

  // Refreshes the text and keeps it right-aligned in a window `formWidth` wide.
  void refresh(int formWidth);
  // The hidden switch: clock <-> resources, where the system has them.
  void toggleMode();
  void showClock() noexcept { mode_ = Mode::Clock; }
  [[nodiscard]] int mode() const noexcept { return static_cast<int>(mode_); }

 private:
  enum class Mode { Clock = 0, Resources = 1 };
  forms::Label& label_;
  Mode mode_ = Mode::Clock;
  SYSTEMTIME clockShown_{};  // the second the line shows
  int left_ = -1;            // where the line was last placed
};
