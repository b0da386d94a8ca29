#pragma once

#include <string>
#include <string_view>

namespace forms {

// The portable core keeps text as UTF-16 in char16_t; Windows' wide strings
// hold the same code units.
[[nodiscard]] inline std::wstring toWide(std::u16string_view text) { return {text.begin(), text.end()}; }
[[nodiscard]] inline std::u16string toU16(std::wstring_view text) { return {text.begin(), text.end()}; }

}  // namespace forms
