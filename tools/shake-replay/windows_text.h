#pragma once

#include <string>

// The Windows build's command line and paths are wide; the tool works in UTF-8.
namespace jostlebar::replay {

[[nodiscard]] std::wstring wide(const std::string& utf8);
[[nodiscard]] std::string utf8(const std::wstring& text);

}  // namespace jostlebar::replay
