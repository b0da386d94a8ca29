#include "settings/core/shake_settings.h"

#include <gtest/gtest.h>

namespace jostlebar {
namespace {

struct ClampCase {
  int value;
  int poll;
  int threshold;
  int tolerance;
};

class ShakeSettingsClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ShakeSettingsClamp, EveryValueStaysWithinTheSlidersRange) {
  const ClampCase c = GetParam();
  ShakeSettings s;
  s.setPollInterval(c.value);
  s.setThreshold(c.value);
  s.setTolerance(c.value);
  EXPECT_EQ(s.pollInterval(), c.poll);
  EXPECT_EQ(s.threshold(), c.threshold);
  EXPECT_EQ(s.tolerance(), c.tolerance);
  EXPECT_EQ(s.rule().threshold, c.threshold);
  EXPECT_EQ(s.rule().tolerance, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Values, ShakeSettingsClamp,
                         ::testing::Values(ClampCase{-2147483647 - 1, 10, 20, 5}, ClampCase{0, 10, 20, 5},
                                           ClampCase{5, 10, 20, 5}, ClampCase{9, 10, 20, 9}, ClampCase{10, 10, 20, 10},
                                           ClampCase{50, 50, 50, 50}, ClampCase{51, 51, 51, 50},
                                           ClampCase{300, 300, 300, 50}, ClampCase{301, 300, 301, 50},
                                           ClampCase{501, 300, 500, 50}, ClampCase{2147483647, 300, 500, 50}));

TEST(ShakeSettings, BeforeLoadingTheDesignedPositionsHoldAndThePopUpIsOff) {
  const ShakeSettings s;
  EXPECT_EQ(s.pollInterval(), 50);
  EXPECT_EQ(s.threshold(), 100);
  EXPECT_EQ(s.tolerance(), 20);
  EXPECT_TRUE(s.popUpOff);
}

}  // namespace
}  // namespace jostlebar
