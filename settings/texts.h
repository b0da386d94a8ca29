#pragma once

// What the settings dialog and the tray menu's commands say. The sliders'
// own words are rows of the setting table.
namespace jostlebar::texts {

inline constexpr wchar_t kSettingsTitle[] = L"Jostlebar設定";
// The version box: this, then the version.
inline constexpr wchar_t kVersionPrefix[] = L"Jostlebar バージョン ";
// The help document beside the executable.
inline constexpr wchar_t kHelpFile[] = L"jb.htm";
inline constexpr wchar_t kSettingsBanner[] = L"Jostlebar";
inline constexpr wchar_t kApply[] = L"変更";

}  // namespace jostlebar::texts
