#include "watcher/core/screen_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "watcher/core/placement.h"
#include "watcher/core/shake_detector.h"

namespace jostlebar {
namespace {

constexpr int kDpis[] = {96, 120, 144, 168, 192};

// Monitors around a primary one, negative coordinates included, each at any
// DPI; sizes in the monitor's own pixels.
struct Layout {
  const char* name;
  Rect bounds;
};
constexpr Layout kLayouts[] = {
    {"Primary", {0, 0, 2880, 1620}},
    {"LeftOfPrimary", {-1920, 0, 0, 1080}},
    {"AbovePrimary", {0, -2160, 3840, 0}},
    {"LeftAndAbove", {-2560, -1440, 0, 0}},
    {"RightAndLower", {2880, 300, 4800, 1380}},
};

struct PointerCase {
  int dpi;
  Point offset;    // from the monitor's top-left corner, in its pixels
  Point expected;  // the same offset in 96-DPI units
};

TEST(PointerInDesignUnits, ScalesTheOffsetFromItsMonitorsCorner) {
  const PointerCase table[] = {
      {96, {151, 77}, {151, 77}},  {120, {150, 75}, {120, 60}},   {120, {151, 77}, {121, 62}},
      {144, {150, 75}, {100, 50}}, {144, {151, 76}, {101, 51}},   {144, {-3, -1}, {-2, -1}},
      {168, {175, 35}, {100, 20}}, {168, {176, 36}, {101, 21}},   {192, {200, 41}, {100, 21}},
      {192, {201, 1}, {101, 1}},   {192, {-201, -3}, {-101, -2}}, {144, {0, 0}, {0, 0}},
  };
  for (const Layout& layout : kLayouts) {
    for (const PointerCase& c : table) {
      SCOPED_TRACE(std::string(layout.name) + " at " + std::to_string(c.dpi));
      const Point at{layout.bounds.left + c.offset.x, layout.bounds.top + c.offset.y};
      const Point expected{layout.bounds.left + c.expected.x, layout.bounds.top + c.expected.y};
      EXPECT_EQ(toDesignUnits(at, {layout.bounds, c.dpi}), expected) << c.offset.x << "," << c.offset.y;
    }
  }
}

TEST(PointerInDesignUnits, FarEndsOfTheCoordinateRangeDoNotOverflow) {
  const Monitor monitor{{-1920, 0, 0, 1080}, 144};
  EXPECT_EQ(toDesignUnits({INT32_MAX, INT32_MIN}, monitor).x, -1920 + 715827883) << "2^30 at most, scaled";
  EXPECT_LT(toDesignUnits({INT32_MAX, INT32_MIN}, monitor).y, 0);
  EXPECT_EQ(toDesignUnits({5, 5}, {{0, 0, 10, 10}, 0}), (Point{5, 5})) << "no DPI known: as it is";
}

// The detector fed the pointer in 96-DPI units: a hand's shake travels as
// far on every monitor. Three alternating steps of a little over 50 units
// (150 together, the default threshold) shake; a little under do not.
TEST(ShakeOnScaledMonitors, TravelsTheSameInDesignUnitsOnEveryMonitor) {
  constexpr ShakeRule kDefaults{150, 20};
  for (const Layout& layout : kLayouts) {
    for (const int dpi : kDpis) {
      for (const auto& [designStep, shakes] : {std::pair{51, true}, std::pair{49, false}}) {
        SCOPED_TRACE(std::string(layout.name) + " at " + std::to_string(dpi) + ", step " + std::to_string(designStep));
        const Monitor monitor{layout.bounds, dpi};
        const int step = forms::designToPixels(designStep, dpi);
        const std::int32_t x0 = layout.bounds.left + forms::designToPixels(300, dpi);
        const std::int32_t y = layout.bounds.top + forms::designToPixels(200, dpi);
        ShakeDetector detector;
        bool shook = false;
        for (const std::int32_t x : {x0, x0, x0 + step, x0, x0 + step}) {
          shook = detector.sample(toDesignUnits({x, y}, monitor), kDefaults, true) || shook;
        }
        EXPECT_EQ(shook, shakes);
      }
    }
  }
}

// 50 units up and left of the pointer, in the monitor's own pixels; kept on
// the monitor in its own pixels.
TEST(PlacementOnScaledMonitors, OffsetScalesAndTheMonitorKeepsTheWindow) {
  const Size window{374, 146};  // the launcher's panel at 144 DPI
  for (const Layout& layout : kLayouts) {
    const Rect& r = layout.bounds;
    for (const int dpi : kDpis) {
      SCOPED_TRACE(std::string(layout.name) + " at " + std::to_string(dpi));
      const Monitor monitor{r, dpi};
      const int offset = forms::designToPixels(50, dpi);
      EXPECT_EQ(placePopup({r.left + 500, r.top + 400}, window, monitor),
                (Point{r.left + 500 - offset, r.top + 400 - offset}));
      EXPECT_EQ(placePopup({r.left + 10, r.top + 10}, window, monitor), (Point{r.left, r.top})) << "near the corner";
      EXPECT_EQ(placePopup({r.right - 1, r.bottom - 1}, window, monitor),
                (Point{r.right - window.width, r.bottom - window.height}))
          << "near the far corner";
    }
  }
  EXPECT_EQ(placePopup({460, 302}, {249, 97}, Monitor{{0, 0, 1024, 768}, 144}), (Point{385, 227})) << "75 at 144";
  EXPECT_EQ(placePopup({460, 302}, {249, 97}, Monitor{{0, 0, 1024, 768}, 120}), (Point{397, 239})) << "63 at 120";
}

}  // namespace
}  // namespace jostlebar
