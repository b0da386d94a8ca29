#include "forms/bitmap.h"

#include "forms/exception.h"

namespace forms {

Bitmap::~Bitmap() {
  if (original_ != nullptr) SelectObject(canvas_.get(), original_);
}

HDC Bitmap::reset(int width, int height, HBRUSH background) {
  if (!canvas_) {
    const WindowDc screen(nullptr);
    canvas_.reset(CreateCompatibleDC(screen.get()));
    if (!canvas_) throw Exception(L"Out of system resources");
  }
  if (!bitmap_ || size_.cx != width || size_.cy != height) {
    UniqueBitmap fresh;
    {
      const WindowDc screen(nullptr);
      fresh.reset(CreateCompatibleBitmap(screen.get(), width, height));
    }
    if (!fresh) throw Exception(L"Out of system resources");
    HGDIOBJ previous = SelectObject(canvas_.get(), fresh.get());
    if (original_ == nullptr) original_ = previous;
    bitmap_ = std::move(fresh);
    size_ = {width, height};
  }
  const RECT all{0, 0, width, height};
  FillRect(canvas_.get(), &all, background);
  empty_ = false;
  return canvas_.get();
}

}  // namespace forms
