#include "settings/core/shake_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "settings/core/setting_table.h"

namespace jostlebar {
namespace {

struct ClampCase {
  int value;
  int poll;
  int threshold;
  int tolerance;
};

class ShakeSettingsClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ShakeSettingsClamp, EveryValueTheUserSetsStaysWithinTheSlidersRange) {
  const ClampCase c = GetParam();
  ShakeSettings s;
  for (const SettingRow& row : kSettingTable) s.set(row.id, c.value);
  EXPECT_EQ(s.pollInterval(), c.poll);
  EXPECT_EQ(s.value(Setting::Threshold), c.threshold);
  EXPECT_EQ(s.value(Setting::Tolerance), c.tolerance);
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
  EXPECT_EQ(s.value(Setting::Threshold), 100);
  EXPECT_EQ(s.value(Setting::Tolerance), 20);
  EXPECT_TRUE(s.popUpOff);
  EXPECT_FALSE(s.popUpAllowed());
}

TEST(ShakeSettings, ThePopUpNeedsTheSwitchOnAndTheDialogHidden) {
  ShakeSettings s;
  s.popUpOff = false;
  EXPECT_TRUE(s.popUpAllowed());
  s.dialogShowing = true;
  EXPECT_FALSE(s.popUpAllowed());
  s.popUpOff = true;
  s.dialogShowing = false;
  EXPECT_FALSE(s.popUpAllowed());
}

// The poll timer follows the interval: every setting of it is passed on.
struct TimerFollows : ::testing::Test {
  TimerFollows() {
    settings.onPollIntervalSet = [this](std::int32_t ms) { timer.push_back(ms); };
  }
  ShakeSettings settings;
  std::vector<std::int32_t> timer;
};

TEST_F(TimerFollows, EverySetOfTheIntervalAndNoOtherSetting) {
  settings.set(Setting::PollInterval, 120);
  settings.set(Setting::PollInterval, 120);
  settings.set(Setting::Threshold, 200);
  settings.set(Setting::PollInterval, 5);
  EXPECT_EQ(timer, (std::vector<std::int32_t>{120, 120, 10}));
}

TEST_F(TimerFollows, TheFilesIntervalIsKeptAsReadUntilTheFirstTickSettlesIt) {
  struct Case {
    std::int32_t read;
    std::int32_t settled;
  };
  for (const Case c : {Case{5, 10}, Case{0, 10}, Case{-1, 10}, Case{400, 300}, Case{120, 120}}) {
    SCOPED_TRACE(c.read);
    timer.clear();
    SettingValues read = defaultSettings();
    read[Setting::PollInterval] = c.read;
    read[Setting::Threshold] = 900;
    settings.load(read);
    EXPECT_EQ(settings.pollInterval(), c.read);
    EXPECT_EQ(settings.value(Setting::Threshold), 500) << "kept within range";
    settings.settlePollInterval();
    settings.settlePollInterval();
    EXPECT_EQ(settings.pollInterval(), c.settled);
    const std::vector<std::int32_t> expected =
        c.read == c.settled ? std::vector<std::int32_t>{c.read} : std::vector<std::int32_t>{c.read, c.settled};
    EXPECT_EQ(timer, expected) << "a settled interval is not passed on again";
  }
}

TEST_F(TimerFollows, ARefusedIntervalIsRaisedWithEveryOtherValueInPlace) {
  settings.onPollIntervalSet = [](std::int32_t ms) {
    if (ms < 0) throw ms;
  };
  SettingValues read = defaultSettings();
  read[Setting::PollInterval] = -1;
  read[Setting::Tolerance] = 33;
  EXPECT_THROW(settings.load(read), std::int32_t);
  EXPECT_EQ(settings.value(Setting::Tolerance), 33);
  EXPECT_EQ(settings.value(Setting::Threshold), 150);
}

TEST(SettingTable, DefaultsAndDesignedPositionsLieWithinTheirRanges) {
  for (const SettingRow& row : kSettingTable) {
    SCOPED_TRACE(static_cast<int>(row.id));
    EXPECT_TRUE(row.range.contains(row.defaultValue));
    EXPECT_TRUE(row.range.contains(row.designed));
    EXPECT_GT(row.step, 0);
    const std::vector<std::int32_t> stops = steppedValues(row);
    EXPECT_EQ(stops.front(), row.range.low);
    EXPECT_LE(stops.back(), row.range.high);
    EXPECT_GT(stops.back() + row.step, row.range.high);
  }
  EXPECT_EQ(steppedValues(settingRow(Setting::Tolerance)),
            (std::vector<std::int32_t>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
  EXPECT_EQ(steppedValues(settingRow(Setting::Threshold)).size(), 21u) << "20, then 25 to 500";
}

}  // namespace
}  // namespace jostlebar
