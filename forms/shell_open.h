#pragma once

#include <windows.h>

#include <string>

namespace forms {

// Opens `target` with the shell's "open" verb, `parameters` as its command
// line, `folder` as its working directory. True when the shell started it.
bool openWithShell(HWND owner, const std::wstring& target, const std::wstring& parameters,
                   const std::wstring& folder) noexcept;

}  // namespace forms
