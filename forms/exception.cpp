#include "forms/exception.h"

#include <string_view>

namespace forms {

Exception fromStdException(const std::exception& error) {
  const std::string_view what = error.what();
  return Exception(std::wstring(what.begin(), what.end()));
}

std::wstring withFullStop(std::wstring message) {
  if (message.empty()) return message;
  const wchar_t last = message.back();
  if (last <= L'.') return message;
  // Kana, kanji and full-width forms end a Japanese sentence.
  message += last >= 0x3000 ? L'\x3002' : L'.';
  return message;
}

}  // namespace forms
