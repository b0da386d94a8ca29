#include "items/core/launch_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jostlebar {
namespace {

std::string printable(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text)
    out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
  return out;
}

// How the C runtime and CommandLineToArgvW split what follows the program
// name: 2n backslashes before a quote give n and the quote toggles quoting,
// 2n+1 give n and a literal quote, any other run stays as it is.
std::vector<std::u16string> splitArguments(std::u16string_view line) {
  std::vector<std::u16string> args;
  std::size_t i = 0;
  const auto blank = [&](std::size_t at) { return line[at] == u' ' || line[at] == u'\t'; };
  while (true) {
    while (i < line.size() && blank(i)) ++i;
    if (i == line.size()) return args;
    std::u16string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !blank(i))) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == u'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == u'"') {
        arg.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
          arg += u'"';
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(backslashes, u'\\');
        if (i < line.size() && (quoted || !blank(i))) arg += line[i++];
      }
    }
    args.push_back(std::move(arg));
  }
}

struct TextCase {
  std::u16string_view given;
  std::u16string_view expected;
};

void expectEach(std::u16string (*rule)(std::u16string_view), std::initializer_list<TextCase> cases) {
  for (const TextCase& c : cases) EXPECT_EQ(rule(c.given), c.expected) << printable(c.given);
}

TEST(LaunchRules, FolderPartEndsAtTheLastBackslashOrColon) {
  expectEach(folderPart, {
                             {u"C:\\Tools\\editor.exe", u"C:\\Tools\\"},
                             {u"D:\\Projects", u"D:\\"},
                             {u"D:\\", u"D:\\"},
                             {u"D:\\Projects\\", u"D:\\Projects\\"},
                             {u"C:foo", u"C:"},
                             {u"C:", u"C:"},
                             {u"editor.exe", u""},
                             {u"", u""},
                             {u"\\\\server\\share\\a b\\memo.txt", u"\\\\server\\share\\a b\\"},
                             {u"Z:\\tmp\\データ\\報告 書.txt", u"Z:\\tmp\\データ\\"},
                             {u"C:\\a:b\\c", u"C:\\a:b\\"},
                             {u"C:\\a\\b:c", u"C:\\a\\b:"},  // a stream name counts as well
                         });
}

TEST(LaunchRules, QuotedArgumentsAsTheyAreWritten) {
  expectEach(quoteArgument, {
                                {u"C:\\Program Files\\app.exe", u"\"C:\\Program Files\\app.exe\""},
                                {u"D:\\", u"\"D:\\\\\""},
                                {u"\\\\server\\share\\a b\\", u"\"\\\\server\\share\\a b\\\\\""},
                                {u"", u"\"\""},
                                {u"-x", u"\"-x\""},
                                {u"/s", u"\"/s\""},
                                {u"a\"b", u"\"a\\\"b\""},
                                {u"a\\\"b", u"\"a\\\\\\\"b\""},
                                {u"a\\\\b", u"\"a\\\\b\""},  // backslashes before anything but a quote stay single
                                {u"C:\\データ\\報告 書.txt", u"\"C:\\データ\\報告 書.txt\""},
                            });
}

// Every text of up to six characters over the characters that matter to the
// splitting comes back whole, alone and between neighbours.
TEST(LaunchRules, EveryQuotedTextSplitsBackIntoItself) {
  constexpr std::u16string_view alphabet = u"a\\\" \t";
  std::vector<std::u16string> texts = {u""};
  for (std::size_t begin = 0, length = 0; length < 6; ++length) {
    const std::size_t end = texts.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const char16_t c : alphabet) texts.push_back(texts[i] + c);
    }
    begin = end;
  }
  for (const std::u16string& text : texts) {
    const std::u16string quoted = quoteArgument(text);
    ASSERT_EQ(splitArguments(quoted), std::vector<std::u16string>{text}) << printable(text);
    ASSERT_EQ(splitArguments(u"x " + quoted + u" y"), (std::vector<std::u16string>{u"x", text, u"y"}))
        << printable(text);
  }
}

}  // namespace
}  // namespace jostlebar
