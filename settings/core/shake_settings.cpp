/*
 * Holds the settings that the dialog and the configuration file write. Values start at each row's
 * designed position; set clamps to the row's range, while load lets rows marked keptAsRead through
 * unchanged.
 */
#include "settings/core/shake_settings.h"

#include <algorithm>

namespace jostlebar {

ShakeSettings::ShakeSettings() noexcept {
  for (const SettingRow& row : kSettingTable) values_[row.id] = row.designed;
}

void ShakeSettings::set(Setting setting, std::int32_t value) {
  values_[setting] = settingRow(setting).range.clamp(value);
}

void ShakeSettings::load(const SettingValues& values) {
  for (const SettingRow& row : kSettingTable) {
    values_[row.id] = row.keptAsRead ? values[row.id] : row.range.clamp(values[row.id]);
  }
  if (onPollIntervalLoaded) onPollIntervalLoaded(pollInterval());
}

void ShakeSettings::loadChoices(const SwitchValues& switches, std::vector<std::u16string> awayPrograms) {
  switches_ = switches;
  awayPrograms_ = std::move(awayPrograms);
}

bool ShakeSettings::addAwayProgram(std::u16string_view program) {
  if (!isProgramFileName(program) || listedProgram(awayPrograms_, program)) return false;
  awayPrograms_.emplace_back(program);
  return true;
}

void ShakeSettings::removeAwayProgram(std::u16string_view program) {
  // Every match goes, since a loaded list is not checked for duplicates. Entries that are no file
  // name stay, whatever `program` is.
  std::erase_if(awayPrograms_, [&](const std::u16string& entry) {
    return isProgramFileName(entry) && sameProgramName(entry, program);
  });
}

}  // namespace jostlebar
