#pragma once

#include <windows.h>

#include <utility>

namespace forms {

// Owns one Win32 handle and releases it with `Release`.
template <typename Handle, auto Release>
class Unique {
 public:
  Unique() = default;
  explicit Unique(Handle h) noexcept : handle_(h) {}
  ~Unique() { reset(); }
  Unique(Unique&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;

  [[nodiscard]] Handle get() const noexcept { return handle_; }
  [[nodiscard]] explicit operator bool() const noexcept { return handle_ != nullptr; }
  void reset(Handle h = nullptr) noexcept {
    if (handle_ != nullptr) Release(handle_);
    handle_ = h;
  }

 private:
  Handle handle_ = nullptr;
};

inline void deleteBitmap(HBITMAP h) noexcept { DeleteObject(h); }
inline void deleteFont(HFONT h) noexcept { DeleteObject(h); }
inline void deleteBrush(HBRUSH h) noexcept { DeleteObject(h); }
inline void destroyIcon(HICON icon) noexcept { DestroyIcon(icon); }
inline void deleteDc(HDC dc) noexcept { DeleteDC(dc); }

using UniqueBitmap = Unique<HBITMAP, deleteBitmap>;
using UniqueFont = Unique<HFONT, deleteFont>;
using UniqueBrush = Unique<HBRUSH, deleteBrush>;
using UniqueIcon = Unique<HICON, destroyIcon>;
using UniqueDc = Unique<HDC, deleteDc>;

// Selects a GDI object into a device context for one scope.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, previous_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// "ＭＳ Ｐゴシック" in the Shift-JIS character set, `height` pixels high.
[[nodiscard]] UniqueFont makeUiFont(int height, bool bold = false, bool italic = false);

}  // namespace forms
