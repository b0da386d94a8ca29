#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/core/ini_document.h"
#include "items/core/slots.h"
#include "settings/core/shake_settings.h"

namespace jostlebar {

inline constexpr std::u16string_view kConfigSection = u"Jostlebar";
inline constexpr std::size_t kItemCount = 51;

struct LaunchItem {
  std::u16string path;     // key AppK
  std::u16string workDir;  // key ex_dirK
  friend bool operator==(const LaunchItem&, const LaunchItem&) = default;
};

using ItemTable = std::array<LaunchItem, kItemCount>;

inline constexpr std::int32_t kDefaultPollInterval = 100;
inline constexpr std::int32_t kDefaultThreshold = 150;
inline constexpr std::int32_t kDefaultTolerance = 20;
inline constexpr std::int32_t kDefaultScrollPosition = 1;
inline constexpr ValueRange kScrollPositionRange{kMinScroll, kMaxScroll};

struct ConfigValues {
  ItemTable items{};
  // Milliseconds; the timer takes it as unsigned, so it is kept as read and
  // its user decides what a negative one means.
  std::int32_t pollInterval = kDefaultPollInterval;
  std::int32_t threshold = kDefaultThreshold;  // pixels travelled by a shake
  std::int32_t tolerance = kDefaultTolerance;  // pixels of vertical wobble allowed
  std::int32_t scrollPosition = kDefaultScrollPosition;
  friend bool operator==(const ConfigValues&, const ConfigValues&) = default;
};

[[nodiscard]] std::u16string itemPathKey(std::size_t index);
[[nodiscard]] std::u16string itemWorkDirKey(std::size_t index);

// Defaults for what is missing or unreadable, out-of-range settings clamped.
// A missing file is an empty document.
[[nodiscard]] ConfigValues loadConfig(const IniDocument& document);

// All 106 keys of the section, items first, in table order.
void storeConfig(IniDocument& document, const ConfigValues& values);

// The program's path with its extension replaced by ".ini", or ".ini" added
// when its file name has none.
[[nodiscard]] std::u16string configPathFor(std::u16string_view exePath);

}  // namespace jostlebar
