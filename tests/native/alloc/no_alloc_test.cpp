// Proves that a poll tick's detector work allocates nothing. Built without
// sanitizers, since it replaces the global allocation functions to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "watcher/core/shake_detector.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc{};
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace jostlebar {
namespace {

TEST(NoAllocation, DetectorTicksAndPlacementAllocateNothing) {
  ShakeDetector detector;
  const long before = allocations.load();
  int shakes = 0;
  for (int i = 0; i < 100'000; ++i) {
    const Point p{(i % 2) == 1 ? 480 : 400, 300 + (i % 5)};
    if (detector.sample(p, ShakeRule{150, 20}, true)) {
      ++shakes;
      (void)placePopup(p, {249, 97}, {1024, 768});
    }
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(shakes, 0);
}

}  // namespace
}  // namespace jostlebar
