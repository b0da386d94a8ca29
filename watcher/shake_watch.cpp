#include "watcher/shake_watch.h"

#include <windows.h>

std::optional<jostlebar::Point> ShakeWatch::sample() noexcept {
  POINT cursor{};
  GetCursorPos(&cursor);
  const jostlebar::Point pointer{cursor.x, cursor.y};
  if (!detector_.sample(scale_.toDesignUnits(pointer), settings_.rule(), settings_.popUpAllowed())) return std::nullopt;
  return pointer;
}
