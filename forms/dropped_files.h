#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "forms/handles.h"

namespace forms {

inline void finishDrop(HDROP drop) noexcept { DragFinish(drop); }

// The files of one drop from the shell. The drop is released when this goes
// away, on every way out of the handler, or earlier with finish().
class DroppedFiles {
 public:
  explicit DroppedFiles(HDROP drop) noexcept : drop_(drop) {}

  [[nodiscard]] unsigned count() const noexcept;
  // The full path of file `index`, whole whatever its length; empty when
  // there is no such file.
  [[nodiscard]] std::wstring path(unsigned index) const;
  void finish() noexcept { drop_.reset(); }

 private:
  Unique<HDROP, finishDrop> drop_;
};

}  // namespace forms
