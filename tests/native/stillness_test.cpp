#include "watcher/core/stillness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "watcher/core/shake_detector.h"

namespace jostlebar {
namespace {

// The tick (counted from 1) at which the poll first rests, 0 for never.
int restingTick(const std::vector<Point>& pointers, std::int32_t intervalMs, int busyUntilTick = 0) {
  Stillness stillness;
  for (std::size_t i = 0; i < pointers.size(); ++i) {
    const int tick = static_cast<int>(i) + 1;
    if (stillness.observe(pointers[i], intervalMs, tick > busyUntilTick)) return tick;
  }
  return 0;
}

std::vector<Point> still(Point p, int ticks) { return std::vector<Point>(static_cast<std::size_t>(ticks), p); }

struct RestCase {
  const char* name;
  std::int32_t intervalMs;
  int stillTicks;
  int expected;  // first sample is no step, then one still tick per sample
};

class RestAfterStillness : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestAfterStillness, WaitsForTenStillTicksAndTwoSeconds) {
  const RestCase& c = GetParam();
  EXPECT_EQ(restingTick(still({400, 300}, c.stillTicks), c.intervalMs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestAfterStillness,
                         ::testing::Values(RestCase{"TenMs", 10, 400, 201}, RestCase{"HundredMs", 100, 40, 21},
                                           RestCase{"ThreeHundredMs", 300, 40, 11},
                                           RestCase{"TenTicksAtLeast", 1000, 40, 11},
                                           RestCase{"NotYetAtHundredMs", 100, 20, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Stillness, AMoveStartsTheCountAgain) {
  std::vector<Point> pointers = still({400, 300}, 15);
  pointers.push_back({400, 301});  // a move up or down counts as much as one sideways
  const std::vector<Point> after = still({400, 301}, 30);
  pointers.insert(pointers.end(), after.begin(), after.end());
  EXPECT_EQ(restingTick(pointers, 100), 16 + 20);
}

TEST(Stillness, RestsAtTheFirstTickThatMayOnceStillLongEnough) {
  EXPECT_EQ(restingTick(still({400, 300}, 60), 100, 50), 51) << "the launcher was hidden at tick 51";
}

TEST(Stillness, CountsAgainAfterTheWake) {
  Stillness stillness;
  for (int i = 0; i < 21; ++i) (void)stillness.observe({10, 10}, 100, true);
  stillness.restart();
  int ticks = 0;
  while (!stillness.observe({10, 10}, 100, true)) ++ticks;
  EXPECT_EQ(ticks, 19);
}

// When the poll rests, the detector's three newest steps are 0: however the
// pointer moves after the wake, the detector answers as if every still tick
// in between had been sampled.
TEST(Stillness, RestingLeavesNothingForAShakeToComplete) {
  const std::vector<Point> wake{{470, 304}, {395, 298}, {460, 302}, {470, 304}, {395, 298}};
  const ShakeRule rule{150, 20};
  ShakeDetector awake;
  ShakeDetector rested;
  Stillness stillness;
  std::vector<bool> awakeAnswers;
  std::vector<bool> restedAnswers;
  bool resting = false;
  for (int tick = 0; tick < 50; ++tick) {
    const Point p{400, 300};
    awakeAnswers.push_back(awake.sample(p, rule, true));
    if (!resting) {
      restedAnswers.push_back(rested.sample(p, rule, true));
      resting = stillness.observe(p, 100, true);
    } else {
      restedAnswers.push_back(false);
    }
  }
  ASSERT_TRUE(resting);
  for (const Point p : wake) {
    awakeAnswers.push_back(awake.sample(p, rule, true));
    restedAnswers.push_back(rested.sample(p, rule, true));
  }
  EXPECT_EQ(restedAnswers, awakeAnswers);
  EXPECT_TRUE(awakeAnswers[52]) << "the shake is there to be seen";
}

}  // namespace
}  // namespace jostlebar
