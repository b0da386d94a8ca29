#pragma once

// What the settings dialog says. The sliders' own words are rows of the
// setting table.
namespace jostlebar::texts {

inline constexpr wchar_t kSettingsTitle[] = L"Jostlebar設定";
inline constexpr wchar_t kSettingsBanner[] = L"Jostlebar";
inline constexpr wchar_t kApply[] = L"変更";

}  // namespace jostlebar::texts
