#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/font.h"

namespace forms {

// A list of lines, one of them selected at most, with a border and a
// vertical scroll bar when the lines do not fit.
class ListBox : public Control {
 public:
  ListBox(std::string name, HWND parent, RECT bounds, const Font& font);

  // Replaces every line; none is selected then.
  void setLines(const std::vector<std::wstring>& lines);
  [[nodiscard]] std::vector<std::wstring> lines() const;
  [[nodiscard]] std::optional<std::size_t> selected() const noexcept;
  void select(std::size_t index) noexcept;

 protected:
  void dpiChanged() override { setFont(font_.at(dpi())); }

 private:
  const Font& font_;
};

}  // namespace forms
