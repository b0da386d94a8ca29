#include "forms/dropped_files.h"

namespace forms {

unsigned DroppedFiles::count() const noexcept {
  return drop_ ? DragQueryFileW(drop_.get(), 0xFFFFFFFF, nullptr, 0) : 0;
}

std::wstring DroppedFiles::path(unsigned index) const {
  if (!drop_) return {};
  // Asking for the length first: a fixed buffer would cut a long path into
  // one that names nothing, or something else.
  const UINT length = DragQueryFileW(drop_.get(), index, nullptr, 0);
  if (length == 0) return {};
  std::wstring text(length + 1, L'\0');
  const UINT copied = DragQueryFileW(drop_.get(), index, text.data(), length + 1);
  text.resize(copied);
  return text;
}

}  // namespace forms
