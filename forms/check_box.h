#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

// A check box with its caption to the right. A click or the space bar
// turns the mark over and raises onClick.
class CheckBox : public Control {
 public:
  CheckBox(std::string name, HWND parent, RECT bounds, HFONT font, std::wstring caption);

  [[nodiscard]] bool checked() const noexcept;
  // Sets the mark as the program (not the user) sets it: no click event.
  void setChecked(bool value) noexcept;
  [[nodiscard]] std::wstring caption() const;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace forms
