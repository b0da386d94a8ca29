#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

struct LabelStyle {
  HFONT font = nullptr;     // not owned
  COLORREF textColour = 0;  // ignored when systemTextColour is set
  bool systemTextColour = true;
  COLORREF background = 0;  // the parent's colour: the label has no face of its own
  bool autoSize = true;
};

// A line of text that sizes itself to its caption.
class Label : public Control {
 public:
  Label(std::string name, HWND parent, RECT bounds, LabelStyle style, std::wstring caption = {});

  [[nodiscard]] const std::wstring& caption() const noexcept { return caption_; }
  [[nodiscard]] const LabelStyle& style() const noexcept { return style_; }
  void setCaption(std::wstring caption);
  // Width as last sized, without asking the system.
  [[nodiscard]] int textWidth() const noexcept { return width_; }

 protected:
  void paint(HDC dc) override;

 private:
  [[nodiscard]] SIZE textSize() const;
  LabelStyle style_;
  std::wstring caption_;
  int width_ = 0;
};

}  // namespace forms
