#include "forms/exception.h"

namespace forms {

std::wstring withFullStop(std::wstring message) {
  if (message.empty()) return message;
  const wchar_t last = message.back();
  if (last <= L'.') return message;
  // Kana, kanji and full-width forms end a Japanese sentence.
  message += last >= 0x3000 ? L'\x3002' : L'.';
  return message;
}

}  // namespace forms
