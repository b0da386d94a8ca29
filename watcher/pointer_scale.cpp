#include "watcher/pointer_scale.h"

#include <windows.h>

#include "forms/dpi.h"

namespace {

HMONITOR monitorHolding(jostlebar::Point pointer) noexcept {
  return MonitorFromPoint({pointer.x, pointer.y}, MONITOR_DEFAULTTONEAREST);
}

bool holds(const jostlebar::Rect& r, jostlebar::Point p) noexcept {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

int monitorDpiAt(jostlebar::Point pointer) { return forms::monitorDpi(monitorHolding(pointer)); }

jostlebar::Point PointerScale::toDesignUnits(jostlebar::Point pointer) {
  if (!monitor_ || !holds(monitor_->bounds, pointer)) {
    HMONITOR monitor = monitorHolding(pointer);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return pointer;
    const RECT& r = info.rcMonitor;
    monitor_ = jostlebar::Monitor{{r.left, r.top, r.right, r.bottom}, forms::monitorDpi(monitor)};
  }
  return jostlebar::toDesignUnits(pointer, *monitor_);
}
