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

}  // namespace

Point placePopup(Point pointer, Size window, Rect monitor) noexcept {
  const std::int64_t left = static_cast<std::int64_t>(pointer.x) - 50;
  const std::int64_t top = static_cast<std::int64_t>(pointer.y) - 50;
  return {keepWithin(left, window.width, monitor.left, monitor.right),
          keepWithin(top, window.height, monitor.top, monitor.bottom)};
}

Point placePopup(Point pointer, Size window, Size screen) noexcept {
  return placePopup(pointer, window, Rect{0, 0, screen.width, screen.height});
}

}  // namespace jostlebar
