#pragma once

#include <string>

#include "forms/control.h"
#include "forms/font.h"

namespace forms {

// A push button with a caption; never a dialog's default button. A mouse
// click, the space bar or Enter while it has the focus raise onClick.
class Button : public Control {
 public:
  // `font` outlives the button.
  Button(std::string name, HWND parent, RECT bounds, const Font& font, std::wstring caption);

  [[nodiscard]] std::wstring caption() const;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void dpiChanged() override { setFont(font_.at(dpi())); }

 private:
  const Font& font_;
};

}  // namespace forms
