#pragma once

#include <windows.h>

#include "forms/handles.h"

namespace forms {

// A bitmap together with the drawing surface it stays selected into, so that
// drawing on it or showing it costs no selecting back and forth.
class Bitmap {
 public:
  Bitmap() = default;
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  [[nodiscard]] bool empty() const noexcept { return empty_; }
  // Empties the picture; the memory is kept for the next one.
  void clear() noexcept { empty_ = true; }
  // Makes the picture `width` × `height`, filled with `background`, and
  // returns the surface to draw on. Raises when the system has no room.
  HDC reset(int width, int height, HBRUSH background);

  [[nodiscard]] HDC canvas() const noexcept { return canvas_.get(); }
  [[nodiscard]] SIZE size() const noexcept { return size_; }
  [[nodiscard]] COLORREF pixel(int x, int y) const noexcept { return GetPixel(canvas_.get(), x, y); }

 private:
  UniqueDc canvas_;
  UniqueBitmap bitmap_;
  HGDIOBJ original_ = nullptr;
  SIZE size_{};
  bool empty_ = true;
};

}  // namespace forms
