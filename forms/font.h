#pragma once

#include <windows.h>

#include "forms/handles.h"

namespace forms {

// A font of the form's design: "ＭＳ Ｐゴシック" `designHeight` pixels high at
// 96 DPI, made at the DPI of the window that asks. The handle made for the
// DPI before is kept until the next change, so that controls not yet told of
// a new DPI never draw with a deleted font.
class Font {
 public:
  explicit Font(int designHeight, bool bold = false, bool italic = false) noexcept
      : height_(designHeight), bold_(bold), italic_(italic) {}

  [[nodiscard]] HFONT at(int dpi) const;
  [[nodiscard]] int designHeight() const noexcept { return height_; }

 private:
  int height_;
  bool bold_;
  bool italic_;
  mutable int dpi_ = 0;
  mutable UniqueFont handle_;
  mutable UniqueFont previous_;
};

}  // namespace forms
