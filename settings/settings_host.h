#pragma once

// What the settings dialog asks of the program around it.
class SettingsHost {
 public:
  // The poll tick runs again, at the interval in force: the dialog never
  // leaves it stopped.
  virtual void resumePolling() = 0;
  // The launcher goes away as the dialog opens.
  virtual void putLauncherAway() = 0;

 protected:
  ~SettingsHost() = default;
};
