#pragma once

#include "watcher/core/geometry.h"

// What the poll watch sees of the launcher window and asks of it.
class LauncherView {
 public:
  [[nodiscard]] virtual bool launcherShowing() const noexcept = 0;
  [[nodiscard]] virtual jostlebar::Size launcherSize() const noexcept = 0;
  // Its size once drawn at `dpi`, as on a monitor of that DPI.
  [[nodiscard]] virtual jostlebar::Size launcherSizeAt(int dpi) const noexcept = 0;
  // Shows the window with its top-left corner at `topLeft` and the keyboard
  // focus inside.
  virtual void popUp(jostlebar::Point topLeft) = 0;
  // Called at every poll tick, before anything else: the mouse wheel may
  // move the slots by one row again.
  virtual void unlockWheel() noexcept = 0;
  // Hides the launcher, as a click on its background does.
  virtual void putLauncherAway() = 0;

 protected:
  ~LauncherView() = default;
};
