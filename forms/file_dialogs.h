#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace forms {

// A filter "description|pattern|description|pattern…" as the file dialog
// takes it: each part ended by a NUL, the whole by one more. A filter
// without "|" is a pattern that serves as its own description.
[[nodiscard]] std::wstring fileDialogFilter(std::wstring_view filter);

// The system's file-open dialog, modal to `owner`: the full path of the file
// the user confirmed, or nothing when cancelled.
[[nodiscard]] std::optional<std::wstring> openFileDialog(HWND owner, std::wstring_view filter);

// The shell's folder selection dialog, modal to `owner`, with `caption` above
// its tree, opened at the process's current folder; file-system folders only,
// no "new folder" button. The folder's full path, however long (a trailing
// "\" only on a drive's root), or nothing when cancelled.
[[nodiscard]] std::optional<std::wstring> selectFolder(HWND owner, const std::wstring& caption);

}  // namespace forms
