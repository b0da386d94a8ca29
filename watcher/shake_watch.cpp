#include "watcher/shake_watch.h"

#include <windows.h>

#include "forms/modal_scope.h"

std::optional<jostlebar::Point> ShakeWatch::sample() noexcept {
  POINT cursor{};
  GetCursorPos(&cursor);
  pointer_ = {cursor.x, cursor.y};
  // A box of the program holds everything else back until it is answered.
  const bool allowed = settings_.popUpAllowed() && !forms::boxShowing();
  if (!detector_.sample(scale_.toDesignUnits(pointer_), settings_.rule(), allowed)) return std::nullopt;
  return pointer_;
}
