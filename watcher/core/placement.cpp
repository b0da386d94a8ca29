#include "watcher/core/placement.h"

#include <algorithm>
#include <cstdint>

namespace jostlebar {
namespace {

// The far edge is tested first, so a window larger than the span starts at
// its near edge.
constexpr std::int32_t keepWithin(std::int64_t start, std::int32_t extent, std::int32_t low,
                                  std::int32_t high) noexcept {
  if (start + extent > high) start = static_cast<std::int64_t>(high) - extent;
  if (start < low) start = low;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, INT32_MIN, INT32_MAX));
}

// How far up and left of the pointer the window's corner goes.
constexpr int kPointerOffset = 50;

}  // namespace

Point placePopup(Point pointer, Size window, const Monitor& monitor) noexcept {
  const std::int64_t offset = forms::designToPixels(kPointerOffset, monitor.dpi);
  const std::int64_t left = static_cast<std::int64_t>(pointer.x) - offset;
  const std::int64_t top = static_cast<std::int64_t>(pointer.y) - offset;
  const Rect& r = monitor.bounds;
  return {keepWithin(left, window.width, r.left, r.right), keepWithin(top, window.height, r.top, r.bottom)};
}

Point placePopup(Point pointer, Size window, Rect monitor) noexcept {
  return placePopup(pointer, window, Monitor{monitor, forms::kDesignDpi});
}

Point placePopup(Point pointer, Size window, Size screen) noexcept {
  return placePopup(pointer, window, Rect{0, 0, screen.width, screen.height});
}

}  // namespace jostlebar
