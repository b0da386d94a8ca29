#pragma once

#include "forms/core/dpi_scale.h"
#include "watcher/core/geometry.h"

namespace jostlebar {

// A monitor: its full rectangle in screen pixels and its DPI.
struct Monitor {
  Rect bounds;
  int dpi = forms::kDesignDpi;
};

// The pointer in 96-DPI units, as the shake's settings count: its offset from
// the top-left corner of its monitor is scaled, the corner stays. A move of
// 150 pixels on a monitor of 144 DPI is then a move of 100, as a hand makes
// it on a monitor of 96; at 96 DPI the pointer is as it is.
[[nodiscard]] Point toDesignUnits(Point pointer, const Monitor& monitor) noexcept;

}  // namespace jostlebar
