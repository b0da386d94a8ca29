#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "forms/handles.h"

namespace forms {

// An owned icon picture that tells its holder whenever the picture changes.
class Icon {
 public:
  using ChangeEvent = std::function<void()>;

  Icon() = default;
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  [[nodiscard]] HICON handle() const noexcept { return handle_.get(); }
  [[nodiscard]] bool empty() const noexcept { return !handle_; }
  // The picture's width in pixels; 0 when empty.
  [[nodiscard]] int width() const noexcept;

  // Takes over `icon` (destroyed with this picture); null empties the picture.
  void setHandle(HICON icon);
  // Copies the other picture; an empty one empties this.
  void assign(const Icon& other);
  void clear() { setHandle(nullptr); }

  void setOnChange(ChangeEvent handler) { onChange_ = std::move(handler); }

 private:
  UniqueIcon handle_;
  ChangeEvent onChange_;
};

}  // namespace forms
