#pragma once

#include <windows.h>

// What the tray menu's commands ask of the launcher window.
class TrayHost {
 public:
  // The window the shell's calls are made for.
  [[nodiscard]] virtual HWND launcherHandle() const noexcept = 0;
  virtual void hideLauncher() noexcept = 0;

 protected:
  ~TrayHost() = default;
};
