#pragma once

#include <string>

#include "forms/control.h"
#include "forms/font.h"

namespace forms {

// A one-line text field with a sunken border that scrolls sideways as text
// is typed; takes text as long as the system allows.
class Edit : public Control {
 public:
  // `font` outlives the field.
  Edit(std::string name, HWND parent, RECT bounds, const Font& font);

  [[nodiscard]] std::wstring text() const;
  void setText(const std::wstring& text);

 protected:
  void dpiChanged() override { setFont(font_.at(dpi())); }

 private:
  const Font& font_;
};

}  // namespace forms
