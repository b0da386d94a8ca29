#include "watcher/poll_watch.h"

#include <windows.h>

void PollWatch::tick() {
  launcher_.pollTicked();
  // Nobody reads a hidden clock; the launcher brings it up to date as it shows.
  if (launcher_.launcherShowing()) status_.refresh(launcher_.launcherSize().width);
  settings_.settlePollInterval();
  if (const auto pointer = shakes_.sample()) popUpAt(*pointer);
}

jostlebar::Rect monitorAt(jostlebar::Point pointer) noexcept {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromPoint({pointer.x, pointer.y}, MONITOR_DEFAULTTONEAREST), &info)) {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const RECT& r = info.rcMonitor;
  return {r.left, r.top, r.right, r.bottom};
}

void PollWatch::popUpAt(jostlebar::Point pointer) {
  launcher_.popUp(jostlebar::placePopup(pointer, launcher_.launcherSize(), monitorOf(pointer)));
}
