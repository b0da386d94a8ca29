#include "settings/core/setting_table.h"

namespace jostlebar {

SettingValues defaultSettings() noexcept {
  SettingValues values;
  for (const SettingRow& row : kSettingTable) values[row.id] = row.defaultValue;
  return values;
}

SwitchValues defaultSwitches() noexcept {
  SwitchValues values;
  for (const SwitchRow& row : kSwitchTable) values[row.id] = row.defaultValue;
  return values;
}

std::vector<std::int32_t> steppedValues(const SettingRow& row) {
  std::vector<std::int32_t> values{row.range.low};
  for (int v = (row.range.low / row.step + 1) * row.step; v <= row.range.high; v += row.step) values.push_back(v);
  return values;
}

}  // namespace jostlebar
