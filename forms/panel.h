#pragma once

#include "forms/control.h"

namespace forms {

// A flat coloured area with a raised outer and a lowered inner bevel.
class Panel : public Control {
 public:
  Panel(std::string name, HWND parent, RECT bounds, COLORREF colour);
  [[nodiscard]] COLORREF colour() const noexcept { return colour_; }

 protected:
  void paint(HDC dc) override;

 private:
  COLORREF colour_;
};

}  // namespace forms
