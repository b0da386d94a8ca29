#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

// A one-line text field with a sunken border that scrolls sideways as text
// is typed; takes text as long as the system allows.
class Edit : public Control {
 public:
  Edit(std::string name, HWND parent, RECT bounds, HFONT font);

  [[nodiscard]] std::wstring text() const;
  void setText(const std::wstring& text);
};

}  // namespace forms
