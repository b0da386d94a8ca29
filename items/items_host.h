#pragma once

#include <windows.h>

// What the item commands ask of the launcher window around them.
class ItemsHost {
 public:
  // The window the shell's calls are made for.
  [[nodiscard]] virtual HWND launcherHandle() const noexcept = 0;
  virtual void showLauncher() = 0;
  virtual void hideLauncher() noexcept = 0;
  // The one full way to put the launcher away: slots redrawn, window and
  // taskbar entry hidden.
  virtual void putLauncherAway() = 0;

 protected:
  ~ItemsHost() = default;
};
