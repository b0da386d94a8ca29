#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// Every key the program owns in its section: a path and a working directory
// for each item, one key for each setting, the scroll position.
inline constexpr std::size_t kConfigKeyCount = 2 * kItemCount + kSettingCount + 1;

struct ConfigValues {
  ItemTable items{};
  SettingValues settings = defaultSettings();
  std::int32_t scrollPosition = kDefaultScrollPosition;
  friend bool operator==(const ConfigValues&, const ConfigValues&) = default;
};

[[nodiscard]] std::u16string itemPathKey(std::size_t index);
[[nodiscard]] std::u16string itemWorkDirKey(std::size_t index);

// Defaults for what is missing or unreadable; settings kept within range
// unless their row keeps them as read. A missing file is an empty document.
[[nodiscard]] ConfigValues loadConfig(const IniDocument& document);

// Every key of the section, items first, then the settings in table order
// and the scroll position.
void storeConfig(IniDocument& document, const ConfigValues& values);

// The program's path with its extension replaced by ".ini", or ".ini" added
// when its file name has none.
[[nodiscard]] std::u16string configPathFor(std::u16string_view exePath);

}  // namespace jostlebar
