#include "items/core/config_file.h"

#include <algorithm>

#include "items/core/ini_integer.h"

namespace jostlebar {
namespace {

constexpr std::u16string_view kScrollPositionKey = u"scol";

std::int32_t readClamped(const IniDocument& document, std::u16string_view key, std::int32_t defaultValue,
                         ValueRange range) {
  return range.clamp(document.getInt(kConfigSection, key, defaultValue));
}

}  // namespace

std::u16string itemPathKey(std::size_t index) { return u"App" + formatInt(static_cast<std::int32_t>(index)); }

std::u16string itemWorkDirKey(std::size_t index) { return u"ex_dir" + formatInt(static_cast<std::int32_t>(index)); }

ConfigValues loadConfig(const IniDocument& document) {
  ConfigValues values;
  for (std::size_t i = 0; i < values.items.size(); ++i) {
    values.items[i].path = document.getString(kConfigSection, itemPathKey(i), u"");
    values.items[i].workDir = document.getString(kConfigSection, itemWorkDirKey(i), u"");
  }
  for (const SettingRow& row : kSettingTable) {
    const std::int32_t read = document.getInt(kConfigSection, row.key, row.defaultValue);
    values.settings[row.id] = row.keptAsRead ? read : row.range.clamp(read);
  }
  values.scrollPosition = readClamped(document, kScrollPositionKey, kDefaultScrollPosition, kScrollPositionRange);
  for (const SwitchRow& row : kSwitchTable) {
    values.switches[row.id] = document.getInt(kConfigSection, row.key, row.defaultValue ? 1 : 0) != 0;
  }
  values.awayPrograms =
      splitList(document.getString(kConfigSection, kAwayProgramsRow.key, u""), kAwayProgramsRow.separator);
  return values;
}

void storeConfig(IniDocument& document, const ConfigValues& values) {
  for (std::size_t i = 0; i < values.items.size(); ++i) {
    document.set(kConfigSection, itemPathKey(i), values.items[i].path);
    document.set(kConfigSection, itemWorkDirKey(i), values.items[i].workDir);
  }
  for (const SettingRow& row : kSettingTable) document.setInt(kConfigSection, row.key, values.settings[row.id]);
  document.setInt(kConfigSection, kScrollPositionKey, values.scrollPosition);
  const auto inFile = [&](std::u16string_view key) { return document.get(kConfigSection, key).has_value(); };
  for (const SwitchRow& row : kSwitchTable) {
    const bool on = values.switches[row.id];
    if (on != row.defaultValue || inFile(row.key)) document.setInt(kConfigSection, row.key, on ? 1 : 0);
  }
  if (!values.awayPrograms.empty() || inFile(kAwayProgramsRow.key)) {
    document.set(kConfigSection, kAwayProgramsRow.key, joinList(values.awayPrograms, kAwayProgramsRow.separator));
  }
}

std::vector<std::u16string> splitList(std::u16string_view value, char16_t separator) {
  std::vector<std::u16string> entries;
  if (value.empty()) return entries;
  for (std::size_t start = 0;;) {
    const std::size_t end = value.find(separator, start);
    entries.emplace_back(value.substr(start, end - start));
    if (end == std::u16string_view::npos) return entries;
    start = end + 1;
  }
}

std::u16string joinList(const std::vector<std::u16string>& entries, char16_t separator) {
  std::u16string value;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i != 0) value += separator;
    value += entries[i];
  }
  return value;
}

std::u16string configPathFor(std::u16string_view exePath) {
  const std::size_t dot = exePath.find_last_of(u".\\:/");
  const bool hasExtension = dot != std::u16string_view::npos && exePath[dot] == u'.';
  return std::u16string(hasExtension ? exePath.substr(0, dot) : exePath) + u".ini";
}

}  // namespace jostlebar
