#include "watcher/shake_watch.h"

#include <windows.h>

std::optional<jostlebar::Point> ShakeWatch::sample() noexcept {
  POINT cursor{};
  GetCursorPos(&cursor);
  pointer_ = {cursor.x, cursor.y};
  if (!detector_.sample(pointer_, settings_.rule(), settings_.popUpAllowed())) return std::nullopt;
  return pointer_;
}
