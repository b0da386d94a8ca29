/*
 * Covers two independent helpers: the mapping from a visible slot and scroll position to an index
 * in the item table, and the test for whether a path names a program. Slots and scroll positions
 * count from 1, while item indexes count from 0.
 */
#include "items/core/slots.h"

#include <gtest/gtest.h>

namespace jostlebar {
namespace {

TEST(Slots, EveryScrollPositionShowsItsRowsOfTheTable) {
  for (int p = kMinScroll; p <= kMaxScroll; ++p) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      EXPECT_EQ(itemIndexForSlot(slot, p), (slot - 1) + (p - 1) * 6) << "p=" << p << " slot=" << slot;
    }
  }
  // Each scroll position moves the view by six items: slot 7 at position 3 is 6 + 2 * 6 = 18, the
  // same item as slot 1 at position 4.
  EXPECT_EQ(itemIndexForSlot(7, 3), 18);
  EXPECT_EQ(itemIndexForSlot(1, 6), 30);
  EXPECT_EQ(itemIndexForSlot(12, 6), 41);  // items 42 to 50 are never shown
  EXPECT_EQ(itemIndexForSlot(9, 2), 14);
}

TEST(Slots, PositionsOutsideTheRangeShowTheFirstRows) {
  // The range must be checked before any arithmetic, as INT32_MIN - 1 would overflow.
  for (int p : {0, -1, 7, 100, INT32_MIN, INT32_MAX}) EXPECT_EQ(baseIndex(p), 0) << p;
}

TEST(Slots, ItemOfEachSlotAtItsScrollPosition) {
  struct Case {
    int slot;
    int scrollPosition;
    int item;
  };
  const Case cases[] = {{8, 3, 19}, {1, 1, 0}, {9, 2, 14}, {12, 6, 41}, {3, 2, 8}, {7, 0, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(itemIndexForSlot(c.slot, c.scrollPosition), c.item) << "slot " << c.slot << " at " << c.scrollPosition;
  }
}

TEST(Slots, ProgramTestIsCaseSensitiveOnTheLastFourCharacters) {
  struct Case {
    std::u16string_view path;
    bool program;
  };
  // Only all-lower or all-upper extensions count, so ".Exe" fails. Paths under four characters
  // must be rejected without reading before their start.
  const Case cases[] = {{u"C:\\Tools\\editor.exe", true},
                        {u"C:\\Tools\\EDITOR.EXE", true},
                        {u"C:\\Tools\\editor.Exe", false},
                        {u"C:\\Tools\\editor.exe ", false},
                        {u".exe", true},
                        {u"exe", false},
                        {u"a.e", false},
                        {u"", false},
                        {u"C:\\Docs\\memo.txt", false},
                        {u"C:\\Tools\\run.EXe", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(isProgramPath(c.path), c.program) << std::string(c.path.begin(), c.path.end());
  }
}

}  // namespace
}  // namespace jostlebar
