#include "settings/core/shake_settings.h"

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

}  // namespace jostlebar
