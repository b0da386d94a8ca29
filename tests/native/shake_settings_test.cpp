/*
 * Exercises the live settings behind the dialog: three numeric values, the switch and dialog state
 * that gate the pop-up, and the list of programs to stay away from. Values set one by one are
 * clamped to their table ranges. Loading clamps too, except for the poll interval, which is kept
 * and passed to a callback as read until settlePollInterval brings it into range. The last test
 * checks the setting table that supplies those ranges, defaults and slider stops.
 */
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
  // One number goes to every setting, so each case tries three ranges at once: 301 becomes 300 for
  // the interval, stays 301 for the threshold and becomes 50 for the tolerance.
  for (const SettingRow& row : kSettingTable) s.set(row.id, c.value);
  EXPECT_EQ(s.pollInterval(), c.poll);
  EXPECT_EQ(s.value(Setting::Threshold), c.threshold);
  EXPECT_EQ(s.value(Setting::Tolerance), c.tolerance);
  EXPECT_EQ(s.rule().threshold, c.threshold);
  EXPECT_EQ(s.rule().tolerance, c.tolerance);
}

// The ranges are 10 to 300, 20 to 500 and 5 to 50, probed at or next to their ends. The smallest
// int is written as a subtraction because 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Values, ShakeSettingsClamp,
                         ::testing::Values(ClampCase{-2147483647 - 1, 10, 20, 5}, ClampCase{0, 10, 20, 5},
                                           ClampCase{5, 10, 20, 5}, ClampCase{9, 10, 20, 9}, ClampCase{10, 10, 20, 10},
                                           ClampCase{50, 50, 50, 50}, ClampCase{51, 51, 51, 50},
                                           ClampCase{300, 300, 300, 50}, ClampCase{301, 300, 301, 50},
                                           ClampCase{501, 300, 500, 50}, ClampCase{2147483647, 300, 500, 50}));

// The designed positions differ from the defaults used for loading: the threshold is 100 here but
// 150 in defaultSettings.
TEST(ShakeSettings, BeforeLoadingTheDesignedPositionsHoldAndThePopUpIsOff) {
  const ShakeSettings s;
  EXPECT_EQ(s.pollInterval(), 50);
  EXPECT_EQ(s.value(Setting::Threshold), 100);
  EXPECT_EQ(s.value(Setting::Tolerance), 20);
  EXPECT_TRUE(s.popUpOff());
  EXPECT_FALSE(s.popUpAllowed());
}

TEST(ShakeSettings, ThePopUpNeedsTheSwitchOnAndTheDialogHidden) {
  ShakeSettings s;
  std::vector<bool> checkMark;
  s.onPopUpOffSet = [&](bool off) { checkMark.push_back(off); };
  s.setPopUpOff(false);
  EXPECT_TRUE(s.popUpAllowed());
  s.setDialogShowing(true);
  EXPECT_FALSE(s.popUpAllowed());
  s.setPopUpOff(true);
  s.setDialogShowing(false);
  EXPECT_FALSE(s.popUpAllowed());
  // Two entries for four calls: the callback reports changes of the switch, while showing or
  // hiding the dialog does not reach it.
  EXPECT_EQ(checkMark, (std::vector<bool>{false, true})) << "the check mark follows the switch";
}

TEST(ShakeSettings, TheListTakesEachProgramOnceAndKeepsWhatIsNoFileName) {
  ShakeSettings s;
  // Loading keeps entries as they are, even one with a path, whereas adding by hand refuses
  // duplicates.
  s.loadChoices(SwitchValues{{true, false}}, {u"C:\\x.exe", u"Game.exe", u""});
  EXPECT_TRUE(s.awayChoices().noPopUpWhileButtonHeld);
  EXPECT_FALSE(s.awayChoices().onlyWithCtrl);
  EXPECT_FALSE(s.addAwayProgram(u"GAME.EXE")) << "listed already";
  EXPECT_FALSE(s.addAwayProgram(u"")) << "no program";
  EXPECT_TRUE(s.addAwayProgram(u"notepad.exe"));
  // Takes off "Game.exe", since names are compared without regard to case.
  s.removeAwayProgram(u"game.exe");
  EXPECT_EQ(s.awayPrograms(), (std::vector<std::u16string>{u"C:\\x.exe", u"", u"notepad.exe"}));
  s.removeAwayProgram(u"");
  EXPECT_EQ(s.awayPrograms().size(), 3u) << "an entry that is no file name is never taken off";
  ASSERT_EQ(s.awayChoices().programs.size(), 3u);
  EXPECT_EQ(s.awayChoices().programs.back(), u"notepad.exe") << "the rules read the live list";
}

// The file's interval reaches the poll timer as it is loaded; a slider's
// value waits for the timer's next tick.
struct TimerFollows : ::testing::Test {
  TimerFollows() {
    settings.onPollIntervalLoaded = [this](std::int32_t ms) { timer.push_back(ms); };
  }
  ShakeSettings settings;
  std::vector<std::int32_t> timer;
};

TEST_F(TimerFollows, OnlyTheLoadedIntervalIsPassedOnAtOnce) {
  // Slider moves come first, so an empty timer list proves that set never calls the callback, even
  // when it clamps 5 to 10.
  settings.set(Setting::PollInterval, 120);
  settings.set(Setting::PollInterval, 5);
  EXPECT_EQ(settings.pollInterval(), 10);
  EXPECT_TRUE(timer.empty()) << "a slider's move does not re-arm the timer";
  SettingValues read = defaultSettings();
  read[Setting::PollInterval] = 70;
  settings.load(read);
  EXPECT_EQ(timer, (std::vector<std::int32_t>{70}));
}

TEST_F(TimerFollows, TheFilesIntervalIsKeptAsReadUntilTheFirstTickSettlesIt) {
  struct Case {
    std::int32_t read;
    std::int32_t settled;
  };
  for (const Case c : {Case{5, 10}, Case{0, 10}, Case{-1, 10}, Case{400, 300}, Case{120, 120}}) {
    SCOPED_TRACE(c.read);
    // All cases share one fixture, so the previous interval must be dropped before the exact
    // comparison below.
    timer.clear();
    SettingValues read = defaultSettings();
    read[Setting::PollInterval] = c.read;
    read[Setting::Threshold] = 900;
    settings.load(read);
    EXPECT_EQ(settings.pollInterval(), c.read);
    EXPECT_EQ(settings.value(Setting::Threshold), 500) << "kept within range";
    settings.settlePollInterval();
    // The second call shows that settling twice changes nothing: the interval stays put and the
    // callback is not called again.
    settings.settlePollInterval();
    EXPECT_EQ(settings.pollInterval(), c.settled);
    EXPECT_EQ(timer, (std::vector<std::int32_t>{c.read})) << "a settled interval reaches the timer at its tick";
  }
}

TEST_F(TimerFollows, ARefusedIntervalIsRaisedWithEveryOtherValueInPlace) {
  // Replaces the fixture's recording callback with one that refuses negative intervals by
  // throwing.
  settings.onPollIntervalLoaded = [](std::int32_t ms) {
    if (ms < 0) throw ms;
  };
  SettingValues read = defaultSettings();
  read[Setting::PollInterval] = -1;
  read[Setting::Tolerance] = 33;
  // The exception passes through load to the caller. The checks after it require load to store the
  // other values before calling the callback, so a refusal does not lose them.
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
    // One more step must pass the upper end, so no reachable stop is left out even if the last one
    // lies below it.
    EXPECT_GT(stops.back() + row.step, row.range.high);
  }
  EXPECT_EQ(steppedValues(settingRow(Setting::Tolerance)),
            (std::vector<std::int32_t>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
  // Stops at 25, 50 and on to 500 number 20, and the low end of 20 adds one. Counting in 25s from
  // 20 would instead end at 495.
  EXPECT_EQ(steppedValues(settingRow(Setting::Threshold)).size(), 21u) << "20, then 25 to 500";
}

}  // namespace
}  // namespace jostlebar
