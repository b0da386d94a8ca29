#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "forms/handles.h"

namespace forms {

// The files of one drop from the shell. The drop is released when this goes
// away, on every way out of the handler, or earlier with finish().
class DroppedFiles {
 public:
  using ReleaseFunction = void(WINAPI*)(HDROP drop);
  // Every drop is given back to the shell through here, so that tests can
  // count them.
  static inline ReleaseFunction release = &DragFinish;

  explicit DroppedFiles(HDROP drop) noexcept : drop_(drop) {}

  [[nodiscard]] unsigned count() const noexcept;
  // The full path of file `index`, whole whatever its length; empty when
  // there is no such file.
  [[nodiscard]] std::wstring path(unsigned index) const;
  void finish() noexcept { drop_.reset(); }

 private:
  static void finishDrop(HDROP drop) noexcept { release(drop); }
  Unique<HDROP, finishDrop> drop_;
};

}  // namespace forms
