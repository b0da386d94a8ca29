#include "items/core/launch_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace jostlebar {
namespace {

std::string narrow(std::u16string_view text) { return {text.begin(), text.end()}; }

TEST(Unquoted, DropsOnlyOnePairThatEnclosesTheWholeText) {
  struct Case {
    std::u16string_view text;
    std::u16string_view stored;
  };
  const Case cases[] = {
      {u"\"C:\\Program Files\\Tool\\tool.exe\"", u"C:\\Program Files\\Tool\\tool.exe"},
      {u"\"C:\\Work\\\"", u"C:\\Work\\"},
      {u"C:\\Tools\\editor.exe", u"C:\\Tools\\editor.exe"},
      {u"\"\"", u""},
      {u"\"", u"\""},
      {u"", u""},
      {u"\"\"C:\\a\"\"", u"\"C:\\a\""},          // one pair only
      {u"\"a\" \"b\"", u"a\" \"b"},              // the outer quotes enclose all of it
      {u"\"C:\\a.exe", u"\"C:\\a.exe"},          // no closing quote
      {u"C:\\a.exe\"", u"C:\\a.exe\""},          // no opening quote
      {u" \"C:\\a.exe\" ", u" \"C:\\a.exe\" "},  // spaces outside: nothing is trimmed
      {u"\" C:\\a.exe \"", u" C:\\a.exe "},      // spaces inside stay
      {u"'C:\\a.exe'", u"'C:\\a.exe'"},
      {u"\"x\"", u"x"},
  };
  for (const Case& c : cases) EXPECT_EQ(unquoted(c.text), c.stored) << narrow(c.text);
}

TEST(Unquoted, TheResultLiesWithinTheGivenText) {
  const std::u16string text = u"\"D:\\\"";
  const std::u16string_view result = unquoted(text);
  EXPECT_EQ(result.data(), text.data() + 1);
  EXPECT_EQ(result.size(), 3u);
}

}  // namespace
}  // namespace jostlebar
