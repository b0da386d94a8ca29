#pragma once

#include <cstdint>
#include <functional>

#include "settings/core/setting_table.h"
#include "watcher/core/shake_detector.h"

namespace jostlebar {

// The live settings, one value for each row of the setting table. The
// settings dialog's sliders set them as they move, the configuration file
// loads and saves them, the poll watch reads the shake rule, and the poll
// timer follows the poll interval. Until the file is read they hold the
// dialog's designed positions, and the pop-up stays off.
class ShakeSettings {
 public:
  ShakeSettings() noexcept;

  [[nodiscard]] std::int32_t value(Setting setting) const noexcept { return values_[setting]; }
  [[nodiscard]] const SettingValues& values() const noexcept { return values_; }
  // The user's choice, kept within the setting's range.
  void set(Setting setting, std::int32_t value);
  // The values of the configuration file. A setting kept as read keeps even
  // a value beyond its slider's reach; the others are kept within range. The
  // poll interval is passed on last, so that a period the timer refuses is
  // raised with everything else already in place.
  void load(const SettingValues& values);

  // The period the poll timer runs with, in ms.
  [[nodiscard]] std::int32_t pollInterval() const noexcept { return value(Setting::PollInterval); }
  [[nodiscard]] ShakeRule rule() const noexcept { return {value(Setting::Threshold), value(Setting::Tolerance)}; }
  // Once a poll tick: an interval read from the file beyond the slider's
  // reach gives way to the slider's nearer end.
  void settlePollInterval() {
    if (!settingRow(Setting::PollInterval).range.contains(pollInterval())) set(Setting::PollInterval, pollInterval());
  }

  // Called with the poll interval whenever it is set, changed or not: the
  // poll timer follows it. May raise when the timer refuses the period.
  std::function<void(std::int32_t ms)> onPollIntervalSet;

  // The tray menu's check mark "pop-up off": while set, no shake shows the
  // launcher. Never saved.
  bool popUpOff = true;
  // The settings dialog shows: the user is trying values, nothing pops up.
  bool dialogShowing = false;
  [[nodiscard]] bool popUpAllowed() const noexcept { return !popUpOff && !dialogShowing; }

 private:
  void pollIntervalSet() {
    if (onPollIntervalSet) onPollIntervalSet(pollInterval());
  }
  SettingValues values_;
};

}  // namespace jostlebar
