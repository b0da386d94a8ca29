#include <gtest/gtest.h>

#include "forms/exception.h"

namespace {

struct FullStopCase {
  const wchar_t* message;
  const wchar_t* shown;
};

TEST(ErrorBox, AddsAFullStopUnlessTheMessageEndsInOneOrBelowIt) {
  const FullStopCase cases[] = {
      {L"No timer available", L"No timer available."},
      {L"Done.", L"Done."},
      {L"Really!", L"Really!"},  // '!' sorts before '.'
      {L"Trailing space ", L"Trailing space "},
      {L"C:\\a.ini に書き込めません", L"C:\\a.ini に書き込めません\x3002"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forms::withFullStop(c.message), c.shown) << c.message;
  }
}

}  // namespace
