#include "items/core/launch_rules.h"

namespace jostlebar {

std::u16string folderPart(std::u16string_view path) {
  const std::size_t last = path.find_last_of(u"\\:");
  if (last == std::u16string_view::npos) return {};
  return std::u16string(path.substr(0, last + 1));
}

std::u16string_view unquoted(std::u16string_view text) noexcept {
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') return text.substr(1, text.size() - 2);
  return text;
}

std::u16string quoteArgument(std::u16string_view text) {
  std::u16string quoted;
  quoted.reserve(text.size() + 2);
  quoted += u'"';
  std::size_t backslashes = 0;
  for (const char16_t c : text) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only before a quote: there they are
    // doubled, and the quote itself gets one more.
    const std::size_t run = c == u'"' ? 2 * backslashes + 1 : backslashes;
    quoted.append(run, u'\\');
    quoted += c;
    backslashes = 0;
  }
  // The closing quote follows, so the trailing run is doubled too.
  quoted.append(2 * backslashes, u'\\');
  quoted += u'"';
  return quoted;
}

}  // namespace jostlebar
