#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "items/core/ini_document.h"
#include "items/core/slots.h"
#include "settings/core/setting_table.h"

namespace jostlebar {

inline constexpr std::u16string_view kConfigSection = u"Jostlebar";
inline constexpr std::size_t kItemCount = 51;

struct LaunchItem {
  std::u16string path;     // key AppK
  std::u16string workDir;  // key ex_dirK
  friend bool operator==(const LaunchItem&, const LaunchItem&) = default;
};

using ItemTable = std::array<LaunchItem, kItemCount>;

inline constexpr std::int32_t kDefaultScrollPosition = 1;
inline constexpr ValueRange kScrollPositionRange{kMinScroll, kMaxScroll};

// Every key the program always writes in its section: a path and a working
// directory for each item, one key for each setting, the scroll position.
// The switches and the list are written only once they are in use.
inline constexpr std::size_t kConfigKeyCount = 2 * kItemCount + kSettingCount + 1;

struct ConfigValues {
  ItemTable items{};
  SettingValues settings = defaultSettings();
  SwitchValues switches = defaultSwitches();
  std::vector<std::u16string> awayPrograms;  // as the file lists them
  std::int32_t scrollPosition = kDefaultScrollPosition;
  friend bool operator==(const ConfigValues&, const ConfigValues&) = default;
};

[[nodiscard]] std::u16string itemPathKey(std::size_t index);
[[nodiscard]] std::u16string itemWorkDirKey(std::size_t index);

// Defaults for what is missing or unreadable; settings kept within range
// unless their row keeps them as read. A missing file is an empty document.
[[nodiscard]] ConfigValues loadConfig(const IniDocument& document);

// Every key of the section, items first, then the settings in table order
// and the scroll position; then each switch and the list of programs, where
// the file has them already or they differ from the defaults.
void storeConfig(IniDocument& document, const ConfigValues& values);

// The program's path with its extension replaced by ".ini", or ".ini" added
// when its file name has none.
// A list key's value: its entries as they stand between the separators;
// an empty value is no entry.
[[nodiscard]] std::vector<std::u16string> splitList(std::u16string_view value, char16_t separator);
[[nodiscard]] std::u16string joinList(const std::vector<std::u16string>& entries, char16_t separator);

[[nodiscard]] std::u16string configPathFor(std::u16string_view exePath);

}  // namespace jostlebar
