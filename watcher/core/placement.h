#pragma once

#include "watcher/core/geometry.h"
#include "watcher/core/screen_scale.h"

namespace jostlebar {

// Top-left corner for a window of `window` size popped up at `pointer`: 50
// pixels up and left of it, kept on the monitor whose full rectangle is
// `monitor` (the one that holds the pointer, or the nearest). The bottom and
// right edges are tested first, so a window larger than the monitor ends at
// its top-left corner.
[[nodiscard]] Point placePopup(Point pointer, Size window, Rect monitor) noexcept;
// The same on a monitor of its own DPI: the 50 pixels are 96-DPI units,
// scaled to the monitor's pixels, in which the window is kept on it.
[[nodiscard]] Point placePopup(Point pointer, Size window, const Monitor& monitor) noexcept;
// The same on one screen of `screen` size at the origin.
[[nodiscard]] Point placePopup(Point pointer, Size window, Size screen) noexcept;

}  // namespace jostlebar
