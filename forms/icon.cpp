#include "forms/icon.h"

#include "forms/exception.h"

namespace forms {

void Icon::setHandle(HICON icon) {
  if (icon == handle_.get() && icon != nullptr) return;  // resetting to itself would destroy it
  handle_.reset(icon);
  if (onChange_) onChange_();
}

int Icon::width() const noexcept {
  ICONINFO info{};
  if (!handle_ || !GetIconInfo(handle_.get(), &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

void Icon::assign(const Icon& other) {
  if (&other == this) return;
  if (other.empty()) {
    clear();
    return;
  }
  HICON copy = CopyIcon(other.handle());
  if (copy == nullptr) throw Exception(L"Cannot copy icon");
  setHandle(copy);
}

}  // namespace forms
