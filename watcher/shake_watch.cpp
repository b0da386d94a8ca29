#include "watcher/shake_watch.h"

#include <windows.h>

std::optional<jostlebar::Point> ShakeWatch::sample(bool settingsDialogShown) noexcept {
  POINT cursor{};
  GetCursorPos(&cursor);
  const jostlebar::Point pointer{cursor.x, cursor.y};
  const bool popupAllowed = !settings_.popUpOff && !settingsDialogShown;
  if (!detector_.sample(pointer, settings_.rule(), popupAllowed)) return std::nullopt;
  return pointer;
}
