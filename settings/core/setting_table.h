#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace jostlebar {

// The values a setting may take; the settings dialog's sliders span them.
struct ValueRange {
  int low;
  int high;
  [[nodiscard]] constexpr int clamp(int value) const noexcept {
    return value < low ? low : (value > high ? high : value);
  }
  [[nodiscard]] constexpr bool contains(int value) const noexcept { return value >= low && value <= high; }
};

// The settings of the shake, in the order of the table below and of the
// settings dialog's rows.
enum class Setting : std::size_t { PollInterval, Threshold, Tolerance };

// A setting's row of the settings dialog: its slider at `top`, its four
// labels 8 pixels lower; the controls' names in the order name, word at the
// low end, slider, word at the high end, value with its unit.
struct SliderRowLayout {
  int top;
  int nameWidth;
  int lowLeft;
  int lowWidth;
  int highWidth;
  int valueLeft;
  std::array<std::string_view, 5> controlNames;
};

// One setting, said once: the configuration file, the live settings and the
// settings dialog follow this row; shake-replay's grid takes the stops of the
// settings it tunes from it.
struct SettingRow {
  Setting id;
  std::u16string_view key;  // in the configuration file
  ValueRange range;
  int defaultValue;  // when the file does not give it
  int designed;      // the slider's position before the file is read
  int step;          // the slider's tick marks; the values a sweep tries
  bool keptAsRead;   // the file's value is used as read, out of range too
  std::u16string_view unit;
  std::u16string_view name;
  std::u16string_view lowEnd;
  std::u16string_view highEnd;
  SliderRowLayout layout;
};

// "dpi" is what the travel and wander values have always been labelled.
// clang-format off
inline constexpr std::array<SettingRow, 3> kSettingTable{{
//  id                     key        range       default designed step keptAsRead unit    name         low end    high end
//   layout: top, widths and lefts of the labels, control names
    {Setting::PollInterval, u"s_time", {10, 300},  100,   50,      10,  true,      u"ms",  u"振る速度", u"速い",   u"遅い",
     {0,  46, 72, 29, 29, 366, {"Label2",  "Label3",  "TrackBar1", "Label4",  "Label6"}}},
    {Setting::Threshold,    u"ido_li", {20, 500},  150,   100,     25,  false,     u"dpi", u"移動量",   u"小さい", u"大きい",
     {40, 36, 64, 40, 42, 368, {"Label7",  "Label8",  "TrackBar2", "Label9",  "Label10"}}},
    {Setting::Tolerance,    u"y_kyo",  {5, 50},    20,    20,      5,   false,     u"dpi", u"Y軸動き",  u"小さい", u"大きい",
     {88, 41, 64, 40, 42, 368, {"Label11", "Label12", "TrackBar3", "Label13", "Label14"}}},
}};
// clang-format on

inline constexpr std::size_t kSettingCount = kSettingTable.size();
static_assert(
    [] {
      for (std::size_t i = 0; i < kSettingCount; ++i) {
        if (static_cast<std::size_t>(kSettingTable[i].id) != i) return false;
      }
      return true;
    }(),
    "each row sits at the place its Setting names");

[[nodiscard]] constexpr const SettingRow& settingRow(Setting setting) noexcept {
  return kSettingTable[static_cast<std::size_t>(setting)];
}

// Choices of yes or no, each a check box of the settings dialog below the
// slider rows, in this order.
enum class Switch : std::size_t { NoPopUpWhileButtonHeld, OnlyWithCtrl };

// A choice of yes or no: "1" or "0" in the file. The file gets its key only
// once it differs from the default or the file already has it, so that a
// file without it is written as before.
struct SwitchRow {
  Switch id;
  std::u16string_view key;
  bool defaultValue;
  std::u16string_view caption;
  std::string_view controlName;
};

// clang-format off
inline constexpr std::array<SwitchRow, 2> kSwitchTable{{
    {Switch::NoPopUpWhileButtonHeld, u"no_button", false, u"マウスのボタンを押している間は表示しない", "CheckBox1"},
    {Switch::OnlyWithCtrl,           u"ctrl_only", false, u"Ctrlキーを押している間だけ表示する",       "CheckBox2"},
}};
// clang-format on

inline constexpr std::size_t kSwitchCount = kSwitchTable.size();

// One value for each choice of the switch table.
struct SwitchValues {
  std::array<bool, kSwitchCount> values{};
  [[nodiscard]] constexpr bool& operator[](Switch s) noexcept { return values[static_cast<std::size_t>(s)]; }
  [[nodiscard]] constexpr bool operator[](Switch s) const noexcept { return values[static_cast<std::size_t>(s)]; }
  friend bool operator==(const SwitchValues&, const SwitchValues&) = default;
};

// Each choice's value when the file gives none.
[[nodiscard]] SwitchValues defaultSwitches() noexcept;

// A list of names in one key, separated by a character no file name holds.
// Like a switch, the key is written only once the list is not empty or the
// file already has it.
struct ListRow {
  std::u16string_view key;
  char16_t separator;
};

// The programs over which the launcher never pops up.
inline constexpr ListRow kAwayProgramsRow{u"away_exe", u'|'};

// One value for each setting of the table.
struct SettingValues {
  std::array<std::int32_t, kSettingCount> values{};
  [[nodiscard]] constexpr std::int32_t& operator[](Setting s) noexcept { return values[static_cast<std::size_t>(s)]; }
  [[nodiscard]] constexpr std::int32_t operator[](Setting s) const noexcept {
    return values[static_cast<std::size_t>(s)];
  }
  friend bool operator==(const SettingValues&, const SettingValues&) = default;
};

// Each setting's value when the file gives none.
[[nodiscard]] SettingValues defaultSettings() noexcept;

// The values a sweep tries for a setting: the range's low end, then every
// multiple of the step up to the high end.
[[nodiscard]] std::vector<std::int32_t> steppedValues(const SettingRow& row);

}  // namespace jostlebar
