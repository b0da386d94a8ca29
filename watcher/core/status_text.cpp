#include "watcher/core/status_text.h"

namespace jostlebar {
namespace {

void appendNumber(std::u16string& out, long long value, int digits) {
  std::u16string text;
  const bool negative = value < 0;
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  while (static_cast<int>(text.size()) < digits) text.insert(text.begin(), u'0');
  if (negative) text.insert(text.begin(), u'-');
  out += text;
}

}  // namespace

std::u16string clockText(const LocalTime& t, std::u16string_view weekday) {
  std::u16string out;
  out.reserve(32);
  appendNumber(out, t.year, 4);
  out += u'/';
  appendNumber(out, t.month, 2);
  out += u'/';
  appendNumber(out, t.day, 2);
  out += u'(';
  out += weekday;
  out += u")\u3000";
  appendNumber(out, t.hour, 2);
  out += u':';
  appendNumber(out, t.minute, 2);
  out += u':';
  appendNumber(out, t.second, 2);
  return out;
}

std::u16string resourcesText(std::int32_t system, std::int32_t gdi, std::int32_t user) {
  std::u16string out = u"System: ";
  appendNumber(out, system, 1);
  out += u" GDI: ";
  appendNumber(out, gdi, 1);
  out += u" User: ";
  appendNumber(out, user, 1);
  return out;
}

}  // namespace jostlebar
