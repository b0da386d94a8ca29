#include "settings/core/centring.h"

#include <gtest/gtest.h>

namespace jostlebar {
namespace {

TEST(CentredStart, HalfTheDifferenceWithHalvesToTheEvenNeighbour) {
  struct Case {
    int screen;
    int window;
    int start;
  };
  const Case cases[] = {
      {1024, 411, 306},                    // 306.5
      {768, 194, 287},                     // exactly 287
      {1024, 409, 308},                    // 307.5
      {1024, 410, 307},                    // exactly 307
      {800, 1, 400},                       // 399.5
      {800, 3, 398},                       // 398.5
      {1, 0, 0},                           // 0.5
      {3, 0, 2},                           // 1.5
      {0, 0, 0},        {400, 411, -6},    // -5.5: larger than the screen
      {400, 409, -4},                      // -4.5
      {0, 1, 0},                           // -0.5
      {0, 3, -2},                          // -1.5
      {0, 4, -2},       {1920, 405, 758},  // 757.5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centredStart(c.screen, c.window), c.start) << c.screen << " - " << c.window;
  }
}

}  // namespace
}  // namespace jostlebar
