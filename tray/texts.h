#pragma once

// What the tray menu's commands say.
namespace jostlebar::texts {

// The version box: this, then the version.
inline constexpr wchar_t kVersionPrefix[] = L"Jostlebar バージョン ";
// The help document beside the executable.
inline constexpr wchar_t kHelpFile[] = L"jb.htm";
// The help document's full path, then this, when it is not there.
inline constexpr wchar_t kHelpMissing[] = L" が見つかりません。";
// ... and when the shell could not open it.
inline constexpr wchar_t kHelpCannotOpen[] = L" を開けません。";

}  // namespace jostlebar::texts
