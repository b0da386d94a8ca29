#pragma once

// What the settings dialog says. The sliders' own words are rows of the
// setting table.
namespace jostlebar::texts {

inline constexpr wchar_t kSettingsTitle[] = L"Jostlebar設定";
inline constexpr wchar_t kSettingsBanner[] = L"Jostlebar";
inline constexpr wchar_t kApply[] = L"変更";
inline constexpr wchar_t kAwayProgramsLabel[] = L"次のプログラムの上には表示しない:";
inline constexpr wchar_t kRemove[] = L"削除";

}  // namespace jostlebar::texts
