#include "watcher/poll_watch.h"

#include <windows.h>

#include "watcher/core/placement.h"
#include "watcher/pointer_scale.h"

void PollWatch::tick() {
  launcher_.unlockWheel();
  // Nobody reads a hidden clock; the launcher brings it up to date as it shows.
  if (launcher_.launcherShowing()) status_.refresh(launcher_.launcherSize().width);
  settings_.settlePollInterval();
  // Re-arms only when the interval changed: a slider held down moves it
  // faster than a long interval would ever let a tick through.
  timer_.setInterval(static_cast<std::uint32_t>(settings_.pollInterval()));
  if (const auto pointer = shakes_.sample()) popUpAt(*pointer);
}

void PollWatch::resume() {
  timer_.setInterval(static_cast<std::uint32_t>(settings_.pollInterval()));
  timer_.setEnabled(true);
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
  const jostlebar::Monitor monitor{monitorOf(pointer), monitorDpiAt(pointer)};
  launcher_.popUp(jostlebar::placePopup(pointer, launcher_.launcherSizeAt(monitor.dpi), monitor));
}
