#pragma once

#include <string>

#include "forms/control.h"
#include "forms/font.h"

namespace forms {

// A check box with its caption to the right. A click or the space bar
// turns the mark over and raises onClick.
class CheckBox : public Control {
 public:
  CheckBox(std::string name, HWND parent, RECT bounds, const Font& font, std::wstring caption);

  [[nodiscard]] bool checked() const noexcept;
  // Sets the mark as the program (not the user) sets it: no click event.
  void setChecked(bool value) noexcept;
  [[nodiscard]] std::wstring caption() const;

 protected:
  void dpiChanged() override { setFont(font_.at(dpi())); }
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const Font& font_;
};

}  // namespace forms
