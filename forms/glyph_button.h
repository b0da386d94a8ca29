#pragma once

#include <string>

#include "forms/control.h"
#include "forms/handles.h"
#include "forms/tooltip.h"

namespace forms {

// A push button without caption that shows a bitmap centred on its face; the
// colour of the bitmap's bottom-left pixel is transparent.
class GlyphButton : public Control {
 public:
  GlyphButton(std::string name, HWND parent, RECT bounds, Tooltip& tooltip);

  void setGlyph(UniqueBitmap glyph) noexcept;
  // Takes the glyph off the button without repainting it: for a glyph that
  // is drawn anew and given back right after.
  [[nodiscard]] UniqueBitmap takeGlyph() noexcept { return std::move(glyph_); }
  [[nodiscard]] HBITMAP glyph() const noexcept { return glyph_.get(); }

  [[nodiscard]] const std::wstring& hint() const noexcept { return hint_; }
  void setHint(std::wstring hint);

 protected:
  void paint(HDC dc) override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Tooltip& tooltip_;
  UniqueBitmap glyph_;
  std::wstring hint_;
  bool down_ = false;
};

}  // namespace forms
