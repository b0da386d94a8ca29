/*
 * Pins the exact text of the clock and resource lines and the left position of right-aligned text.
 */
#include "watcher/core/status_text.h"

#include <gtest/gtest.h>

namespace jostlebar {
namespace {

TEST(StatusText, ClockHasLeadingZerosFixedSeparatorsAndAnIdeographicSpace) {
  EXPECT_EQ(clockText({2026, 3, 7, 9, 5, 3}, u"土"), u"2026/03/07(土)\u300009:05:03");
  EXPECT_EQ(clockText({2026, 12, 31, 23, 59, 59}, u"Thu"), u"2026/12/31(Thu)\u300023:59:59");
  // The year is padded to four digits, and the weekday text is inserted as the caller gives it.
  EXPECT_EQ(clockText({987, 1, 1, 0, 0, 0}, u"月"), u"0987/01/01(月)\u300000:00:00");
}

TEST(StatusText, ResourcesInTheOrderSystemGdiUser) {
  EXPECT_EQ(resourcesText(45, 60, 45), u"System: 45 GDI: 60 User: 45");
  // Three different numbers tie each argument to its label.
  EXPECT_EQ(resourcesText(0, 100, 65535), u"System: 0 GDI: 100 User: 65535");
}

TEST(StatusText, TextEndsFivePixelsBeforeTheRightEdge) {
  // 249 - 5 - 150 = 94.
  EXPECT_EQ(statusLeft(249, 150), 94);
  EXPECT_EQ(statusLeft(249, 151) + 151, 244);
  EXPECT_EQ(statusLeft(249, 149) + 149, 244);
}

}  // namespace
}  // namespace jostlebar
