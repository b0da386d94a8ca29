#pragma once

#include <string>
#include <string_view>

namespace jostlebar {

// Everything up to and including the last "\" or ":"; empty when there is
// neither. A dropped item's working directory, and the program folder.
[[nodiscard]] std::u16string folderPart(std::u16string_view path);

// `text` without one pair of double quotes that encloses all of it: a path
// copied with the shell's "Copy as path" arrives quoted, and a quoted path
// names no file. Nothing else is taken off.
[[nodiscard]] std::u16string_view unquoted(std::u16string_view text) noexcept;

// `text` as exactly one argument of a Windows command line, as
// CommandLineToArgvW and the C runtime split it: always in double quotes,
// with the backslashes that would otherwise escape a quote doubled.
[[nodiscard]] std::u16string quoteArgument(std::u16string_view text);

}  // namespace jostlebar
