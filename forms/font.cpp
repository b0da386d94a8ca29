#include "forms/font.h"

#include "forms/dpi.h"

namespace forms {

HFONT Font::at(int dpi) const {
  if (!handle_ || dpi != dpi_) {
    previous_ = std::move(handle_);
    handle_ = makeUiFont(designToPixels(height_, dpi), bold_, italic_);
    dpi_ = dpi;
  }
  return handle_.get();
}

}  // namespace forms
