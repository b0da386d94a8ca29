#pragma once

#include <windows.h>

#include <utility>

namespace forms {

template <typename Handle>
constexpr Handle nullHandle() noexcept {
  return nullptr;
}
// File functions answer INVALID_HANDLE_VALUE, not null, for "no file".
inline HANDLE invalidFileHandle() noexcept { return INVALID_HANDLE_VALUE; }

// Owns one Win32 handle and releases it with `Release`; `Invalid` gives the
// value that stands for no handle.
template <typename Handle, auto Release, auto Invalid = &nullHandle<Handle>>
class Unique {
 public:
  Unique() = default;
  explicit Unique(Handle h) noexcept : handle_(h) {}
  ~Unique() { reset(); }
  Unique(Unique&& other) noexcept : handle_(std::exchange(other.handle_, Invalid())) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, Invalid()));
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;

  [[nodiscard]] Handle get() const noexcept { return handle_; }
  [[nodiscard]] explicit operator bool() const noexcept { return handle_ != Invalid(); }
  void reset(Handle h = Invalid()) noexcept {
    if (handle_ != Invalid()) Release(handle_);
    handle_ = h;
  }

 private:
  Handle handle_ = Invalid();
};

inline void deleteBitmap(HBITMAP h) noexcept { DeleteObject(h); }
inline void deleteFont(HFONT h) noexcept { DeleteObject(h); }
inline void deleteBrush(HBRUSH h) noexcept { DeleteObject(h); }
inline void destroyIcon(HICON icon) noexcept { DestroyIcon(icon); }
inline void deleteDc(HDC dc) noexcept { DeleteDC(dc); }
inline void closeHandle(HANDLE h) noexcept { CloseHandle(h); }
inline void destroyWindow(HWND h) noexcept { DestroyWindow(h); }

using UniqueBitmap = Unique<HBITMAP, deleteBitmap>;
using UniqueFont = Unique<HFONT, deleteFont>;
using UniqueBrush = Unique<HBRUSH, deleteBrush>;
using UniqueIcon = Unique<HICON, destroyIcon>;
using UniqueDc = Unique<HDC, deleteDc>;
using UniqueHandle = Unique<HANDLE, closeHandle>;  // kernel objects: mutexes, events
using UniqueFile = Unique<HANDLE, closeHandle, &invalidFileHandle>;
using UniqueWindow = Unique<HWND, destroyWindow>;

// A window's (or, for null, the screen's) device context for one scope.
class WindowDc {
 public:
  explicit WindowDc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  [[nodiscard]] HDC get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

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
