#pragma once

#include <windows.h>

// What the settings dialog and the tray menu's commands ask of the launcher
// window around them.
class SettingsHost {
 public:
  // The poll tick runs again: the dialog never leaves it stopped.
  virtual void resumePolling() = 0;
  // Writes the configuration file.
  virtual void saveSettings() = 0;

  [[nodiscard]] virtual HWND launcherHandle() const noexcept = 0;
  virtual void hideLauncher() noexcept = 0;
  virtual void putLauncherAway() = 0;

 protected:
  ~SettingsHost() = default;
};
