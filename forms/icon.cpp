#include "forms/icon.h"

#include "forms/exception.h"

namespace forms {

void Icon::setHandle(HICON icon) {
  if (icon == handle_.get() && icon != nullptr) return;  // resetting to itself would destroy it
  handle_.reset(icon);
  if (onChange_) onChange_();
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
