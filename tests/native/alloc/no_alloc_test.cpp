// Proves that a poll tick's detector work allocates nothing. Built without
// sanitizers, since it replaces the global allocation functions to count.
#include <gtest/gtest.h>

#include "tests/common/count_allocations.h"
#include "watcher/core/placement.h"
#include "watcher/core/shake_detector.h"

namespace jostlebar {
namespace {

TEST(NoAllocation, DetectorTicksAndPlacementAllocateNothing) {
  ShakeDetector detector;
  const long before = testing_support::allocations.load();
  int shakes = 0;
  for (int i = 0; i < 100'000; ++i) {
    const Point p{(i % 2) == 1 ? 480 : 400, 300 + (i % 5)};
    if (detector.sample(p, ShakeRule{150, 20}, true)) {
      ++shakes;
      (void)placePopup(p, {249, 97}, Size{1024, 768});
    }
  }
  EXPECT_EQ(testing_support::allocations.load() - before, 0);
  EXPECT_GT(shakes, 0);
}

}  // namespace
}  // namespace jostlebar
