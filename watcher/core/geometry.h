#pragma once

#include <cstdint>

namespace jostlebar {

// Screen pixels of the primary display; y grows downwards.
struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace jostlebar
