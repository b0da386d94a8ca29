/*
 * Checks where placePopup puts a window's top-left corner for a given pointer. The expected points
 * come from one rule: start 50 units left of and above the pointer, pull back from the right and
 * bottom edges, then hold at the left and top. The first table runs on a 1024 by 768 screen; the
 * second gives the monitor's own rectangle, whose origin may be negative.
 */
#include "watcher/core/placement.h"

#include <gtest/gtest.h>

#include <string>

namespace jostlebar {
namespace {

struct PlacementCase {
  // Becomes the suffix of the generated test name, so it must be unique within the table and hold
  // no spaces.
  const char* name;
  Point pointer;
  Size window;
  Point expected;
};

class PopupPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PopupPlacement, KeepsTheWindowOnThePrimaryScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(placePopup(c.pointer, c.window, Size{1024, 768}), c.expected);
  EXPECT_EQ(placePopup(c.pointer, c.window, Rect{0, 0, 1024, 768}), c.expected) << "one monitor is the screen";
}

// BottomRightCorner traces the far limit: 1010 - 50 = 960, but 1024 - 249 = 775 is the last x that
// fits. WindowLargerThanScreen shows that the left and top limits win: 1024 - 2000 is negative, so
// x becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, PopupPlacement,
                         ::testing::Values(PlacementCase{"Middle", {460, 302}, {249, 97}, {410, 252}},
                                           PlacementCase{"BottomRightCorner", {1010, 760}, {249, 97}, {775, 671}},
                                           PlacementCase{"ExactlyFlushRight", {825, 100}, {249, 97}, {775, 50}},
                                           PlacementCase{"NearTopLeft", {30, 49}, {249, 97}, {0, 0}},
                                           PlacementCase{"Origin", {50, 50}, {249, 97}, {0, 0}},
                                           PlacementCase{"DisplayLeftAndAbove", {-900, -300}, {249, 97}, {0, 0}},
                                           PlacementCase{"DisplayRightAndBelow", {1900, 1500}, {249, 97}, {775, 671}},
                                           PlacementCase{"WindowLargerThanScreen", {500, 400}, {2000, 1000}, {0, 0}},
                                           PlacementCase{"DesignedSize", {1000, 700}, {296, 154}, {728, 614}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct MonitorCase {
  const char* name;
  Rect monitor;  // the one that holds the pointer, or the nearest
  Point pointer;
  Point expected;
};

class PopupOnMonitor : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(PopupOnMonitor, KeepsTheWindowOnTheMonitorOfThePointer) {
  const MonitorCase& c = GetParam();
  EXPECT_EQ(placePopup(c.pointer, {249, 97}, c.monitor), c.expected);
}

// Rectangles are left, top, right, bottom, not width and height: this one is 1024 wide.
constexpr Rect kRightOfPrimary{1024, 0, 2048, 768};
constexpr Rect kLeftOfPrimary{-1280, 0, 0, 1024};
constexpr Rect kAbovePrimary{0, -900, 1600, 0};
constexpr Rect kSmallBelowRight{1024, 768, 1824, 1368};
constexpr Rect kTiny{1024, 0, 1224, 80};

// LeftNegativeFarCorner: -10 - 50 = -60 would cross the right edge at 0, so x is 0 - 249 = -249,
// and y is 1024 - 97 = 927. WindowLargerThanTheMonitor falls back to the monitor's own corner
// (1024, 0), not to the origin.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PopupOnMonitor,
    ::testing::Values(MonitorCase{"RightMiddle", kRightOfPrimary, {1500, 300}, {1450, 250}},
                      MonitorCase{"RightFarCorner", kRightOfPrimary, {2040, 760}, {1799, 671}},
                      MonitorCase{"RightNearItsLeftEdge", kRightOfPrimary, {1030, 20}, {1024, 0}},
                      MonitorCase{"LeftNegativeNearItsLeftEdge", kLeftOfPrimary, {-1270, 500}, {-1280, 450}},
                      MonitorCase{"LeftNegativeFarCorner", kLeftOfPrimary, {-10, 1020}, {-249, 927}},
                      MonitorCase{"AboveNearItsTop", kAbovePrimary, {800, -890}, {750, -900}},
                      MonitorCase{"AboveFarCorner", kAbovePrimary, {1590, -5}, {1351, -97}},
                      MonitorCase{"OtherSizeBelowRightNearItsCorner", kSmallBelowRight, {1030, 770}, {1024, 768}},
                      MonitorCase{"OtherSizeBelowRightMiddle", kSmallBelowRight, {1400, 1000}, {1350, 950}},
                      MonitorCase{"WindowLargerThanTheMonitor", kTiny, {1100, 40}, {1024, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace jostlebar
