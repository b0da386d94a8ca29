/*
 * Feeds pointer positions to ShakeDetector one tick at a time and checks both its decision and the
 * history it keeps. Each sample moves to the next of 11 ring positions and stores the height
 * there, with the horizontal distance from the previous x as the step. A shake needs three newest
 * steps of alternating direction, a summed length above the threshold and heights spread by less
 * than the tolerance. Since every sample depends on the ones before it, the tests first set the
 * ring position or previous x where the starting state matters.
 */
#include "watcher/core/shake_detector.h"

#include <gtest/gtest.h>

#include <vector>

namespace jostlebar {
namespace {

// Threshold first, then tolerance; both limits are strict, so a sum of 150 or a height spread of
// 20 is no shake.
constexpr ShakeRule kDefaults{150, 20};

struct Tick {
  Point pointer;
  int position;       // ring position written by this tick
  std::int32_t step;  // step stored at that position before any clearing
  bool shake;
};

// Feeds ticks and checks what each one stored and decided.
void runTicks(ShakeDetector& detector, const std::vector<Tick>& ticks, ShakeRule rule = kDefaults) {
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i));
    const Tick& t = ticks[i];
    const bool shake = detector.sample(t.pointer, rule, true);
    EXPECT_EQ(shake, t.shake);
    EXPECT_EQ(detector.ringPosition(), t.position);
    EXPECT_EQ(detector.heightAt(t.position), t.pointer.y);
    // A shake resets the step just stored to 0, so the table's value can be compared only on ticks
    // without one. The height is checked either way because clearing leaves it alone.
    if (!shake) {
      EXPECT_EQ(detector.stepAt(t.position), t.step);
    }
  }
}

TEST(ShakeDetector, WorkedExample) {
  ShakeDetector detector;
  // Starting at 4 makes the first tick write position 5, and a previous x of 400 makes its step 0.
  detector.setRingPosition(4);
  detector.setPreviousX(400);
  // At position 8 the steps are 70, -75 and 65: they alternate, sum to 210, above 150, and their
  // heights 304, 298 and 302 span 6, below 20. The next tick moves by -60 but finds cleared steps
  // behind it.
  runTicks(detector, {
                         {{400, 300}, 5, 0, false},
                         {{470, 304}, 6, 70, false},
                         {{395, 298}, 7, -75, false},
                         {{460, 302}, 8, 65, true},
                         {{400, 300}, 9, -60, false},
                     });
  // The shake cleared the three steps it compared.
  EXPECT_EQ(detector.stepAt(6), 0);
  EXPECT_EQ(detector.stepAt(7), 0);
  EXPECT_EQ(detector.stepAt(8), 0);
  EXPECT_EQ(detector.heightAt(8), 302);
}

struct RuleCase {
  const char* name;
  std::vector<Point> moves;  // three moves after a start at (400, 300)
  ShakeRule rule;
  bool shake;
};

class ShakeRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ShakeRules, DecidesOnTheThreeNewestSteps) {
  const RuleCase& c = GetParam();
  ShakeDetector detector;
  detector.setRingPosition(3);
  // Matches the x of the opening sample, so that sample stores a zero step and cannot count
  // towards the shake.
  detector.setPreviousX(400);
  (void)detector.sample({400, 300}, c.rule, true);
  bool shake = false;
  // Each pass overwrites the result, so just the decision after the third move is compared.
  for (Point p : c.moves) shake = detector.sample(p, c.rule, true);
  EXPECT_EQ(shake, c.shake);
}

// The limits are tried one unit apart: 50 + 50 + 50 = 150 fails and 50 + 50 + 51 = 151 passes;
// heights 300, 320, 310 span 20 and fail, while 319 in the middle passes. RightRightLeft travels
// 210 and still fails, because two steps share a direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShakeRules,
    ::testing::Values(RuleCase{"RightLeftRight", {{470, 300}, {395, 300}, {460, 300}}, kDefaults, true},
                      RuleCase{"LeftRightLeft", {{330, 300}, {405, 300}, {340, 300}}, kDefaults, true},
                      RuleCase{"RightRightLeft", {{470, 300}, {540, 300}, {470, 300}}, kDefaults, false},
                      RuleCase{"SumEqualToThresholdIsNoShake", {{450, 300}, {400, 300}, {450, 300}}, kDefaults, false},
                      RuleCase{"SumOneAboveThreshold", {{450, 300}, {400, 300}, {451, 300}}, kDefaults, true},
                      RuleCase{"BandEqualToToleranceIsNoShake", {{470, 300}, {395, 320}, {460, 310}}, kDefaults, false},
                      RuleCase{"BandOneBelowTolerance", {{470, 300}, {395, 319}, {460, 310}}, kDefaults, true},
                      RuleCase{"ZeroStepBreaksAlternation", {{470, 300}, {470, 300}, {395, 300}}, kDefaults, false},
                      RuleCase{"SmallThreshold", {{421, 300}, {400, 300}, {421, 300}}, ShakeRule{20, 5}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ShakeDetector, NegativeCoordinatesShakeToo) {
  ShakeDetector detector;
  detector.setPreviousX(-1600);
  (void)detector.sample({-1600, -200}, kDefaults, true);
  (void)detector.sample({-1530, -200}, kDefaults, true);
  (void)detector.sample({-1605, -198}, kDefaults, true);
  // The steps are 70, -75 and 65 as on the positive side, and the heights -200, -198 and -201 span
  // 3.
  EXPECT_TRUE(detector.sample({-1540, -201}, kDefaults, true));
}

// The last argument of sample gates the decision, not the recording: with it false, steps of 70,
// -75 and 65 are stored but neither reported nor cleared.
TEST(ShakeDetector, PopupNotAllowedKeepsRecordingButNeverShakes) {
  ShakeDetector detector;
  detector.setPreviousX(400);
  (void)detector.sample({470, 300}, kDefaults, false);
  (void)detector.sample({395, 300}, kDefaults, false);
  EXPECT_FALSE(detector.sample({460, 300}, kDefaults, false));
  // Nothing was cleared, so the steps are still there for the next decision.
  EXPECT_EQ(detector.stepAt(3), 65);
  EXPECT_EQ(detector.stepAt(2), -75);
}

TEST(ShakeDetector, FirstTickStepIsThePointerXItself) {
  ShakeDetector detector;
  EXPECT_FALSE(detector.sample({300, 10}, kDefaults, true));
  EXPECT_EQ(detector.ringPosition(), 1);
  // A new detector has previous x 0 and ring position 0, so the first step is 300 - 0.
  EXPECT_EQ(detector.stepAt(1), 300);
  // The third tick can already complete a shake with that first step.
  EXPECT_FALSE(detector.sample({200, 10}, kDefaults, true));
  // Steps 300, -100 and 60 alternate and sum to 460.
  EXPECT_TRUE(detector.sample({260, 10}, kDefaults, true));
}

TEST(ShakeDetector, RingWrapsAtPositionsZeroAndOne) {
  for (int shakeAt : {0, 1}) {
    SCOPED_TRACE(shakeAt);
    ShakeDetector detector;
    // Four samples follow, so starting at 7 ends at 0, and starting at 8 ends at 1.
    detector.setRingPosition(shakeAt == 0 ? 7 : 8);
    detector.setPreviousX(400);
    (void)detector.sample({400, 300}, kDefaults, true);  // 8 or 9
    (void)detector.sample({470, 300}, kDefaults, true);  // 9 or 10
    (void)detector.sample({395, 300}, kDefaults, true);  // 10 or 0
    EXPECT_TRUE(detector.sample({460, 300}, kDefaults, true));
    EXPECT_EQ(detector.ringPosition(), shakeAt);
    // The two positions before the shake, counted backwards across the wrap from 0 to 10; plain
    // subtraction would give negative positions.
    const int p2 = shakeAt == 0 ? 10 : 0;
    const int p3 = shakeAt == 0 ? 9 : 10;
    EXPECT_EQ(detector.stepAt(shakeAt), 0);
    EXPECT_EQ(detector.stepAt(p2), 0);
    EXPECT_EQ(detector.stepAt(p3), 0);
  }
}

TEST(ShakeDetector, WrapComparesTheThreeNewestNotStaleEntries) {
  ShakeDetector detector;
  detector.setRingPosition(9);
  detector.setPreviousX(400);
  (void)detector.sample({470, 300}, kDefaults, true);          // 10: +70
  EXPECT_FALSE(detector.sample({395, 300}, kDefaults, true));  // 0: -75, 10: +70, 9: 0
  EXPECT_TRUE(detector.sample({460, 300}, kDefaults, true));   // 1: +65, 0, 10
}

TEST(ShakeDetector, EarliestNextShakeIsTheThirdTickAfter) {
  ShakeDetector detector;
  // The ring starts at 0, so the shake falls on position 3 and clears 1 to 3. The next steps are
  // -80, 90 and -90, and only the last of them has three uncleared steps to compare.
  detector.setPreviousX(400);
  (void)detector.sample({470, 300}, kDefaults, true);
  (void)detector.sample({395, 300}, kDefaults, true);
  ASSERT_TRUE(detector.sample({460, 300}, kDefaults, true));
  // Keep shaking hard: the next two ticks still see a cleared step.
  EXPECT_FALSE(detector.sample({380, 300}, kDefaults, true));
  EXPECT_FALSE(detector.sample({470, 300}, kDefaults, true));
  EXPECT_TRUE(detector.sample({380, 300}, kDefaults, true));
}

TEST(ShakeDetector, ExtremeCoordinatesDoNotOverflow) {
  ShakeDetector detector;
  (void)detector.sample({INT32_MIN, INT32_MIN}, kDefaults, true);
  (void)detector.sample({INT32_MAX, INT32_MAX}, kDefaults, true);
  (void)detector.sample({INT32_MIN, INT32_MIN}, kDefaults, true);
  // The distance between the extremes is 4294967295, too large for 32 bits, so the differences
  // need wider arithmetic. The heights span that same distance, far beyond the tolerance, so there
  // is no shake.
  EXPECT_FALSE(detector.sample({INT32_MAX, INT32_MAX}, kDefaults, true));
}

}  // namespace
}  // namespace jostlebar
