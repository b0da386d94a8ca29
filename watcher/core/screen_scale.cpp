#include "watcher/core/screen_scale.h"

#include <algorithm>
#include <cstdint>

namespace jostlebar {
namespace {

// A pointer far outside its monitor's reach must not overflow.
std::int32_t scaledFrom(std::int32_t origin, std::int32_t at, int dpi) noexcept {
  const auto offset =
      static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(at) - origin, -(1 << 30), 1 << 30));
  const std::int64_t scaled = static_cast<std::int64_t>(origin) + forms::mulDiv(offset, forms::kDesignDpi, dpi);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled, INT32_MIN, INT32_MAX));
}

}  // namespace

Point toDesignUnits(Point pointer, const Monitor& monitor) noexcept {
  if (monitor.dpi == forms::kDesignDpi || monitor.dpi <= 0) return pointer;
  return {scaledFrom(monitor.bounds.left, pointer.x, monitor.dpi),
          scaledFrom(monitor.bounds.top, pointer.y, monitor.dpi)};
}

}  // namespace jostlebar
