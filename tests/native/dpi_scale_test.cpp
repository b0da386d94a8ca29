#include "forms/core/dpi_scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace forms {
namespace {

constexpr int kDpis[] = {96, 120, 144, 168, 192};

struct Scaled {
  int design;
  int at120, at144, at168, at192;
};

// Halves round away from zero, on both sides of zero, as MulDiv does.
TEST(DesignToPixels, RoundsHalvesAwayFromZeroAtEveryDpi) {
  const Scaled table[] = {
      {0, 0, 0, 0, 0},
      {1, 1, 2, 2, 2},
      {2, 3, 3, 4, 4},
      {3, 4, 5, 5, 6},
      {12, 15, 18, 21, 24},
      {19, 24, 29, 33, 38},
      {38, 48, 57, 67, 76},
      {249, 311, 374, 436, 498},
      {-1, -1, -2, -2, -2},
      {-19, -24, -29, -33, -38},
      {-1920, -2400, -2880, -3360, -3840},
  };
  for (const Scaled& row : table) {
    EXPECT_EQ(designToPixels(row.design, 96), row.design) << "96 DPI is the design itself";
    EXPECT_EQ(designToPixels(row.design, 120), row.at120) << row.design;
    EXPECT_EQ(designToPixels(row.design, 144), row.at144) << row.design;
    EXPECT_EQ(designToPixels(row.design, 168), row.at168) << row.design;
    EXPECT_EQ(designToPixels(row.design, 192), row.at192) << row.design;
  }
}

// Edges are scaled one by one, so each slot of the 38-pixel row is within a
// pixel of 38 scaled, wherever the row starts.
TEST(DesignToPixels, ScaledEdgesKeepEveryLengthWithinAPixel) {
  for (const int dpi : kDpis) {
    for (const int start : {19, 0, -1901}) {
      for (int column = 0; column < 6; ++column) {
        const int left = designToPixels(start + 38 * column, dpi);
        const int right = designToPixels(start + 38 * (column + 1), dpi);
        EXPECT_LE(std::abs((right - left) * 96 - 38 * dpi), 96) << dpi << " column " << column;
      }
    }
  }
}

TEST(PixelsToDesign, TakesScaledLengthsBackToTheDesign) {
  for (const int dpi : kDpis) {
    for (const int design : {0, 1, 7, 38, 50, 150, 249, -3, -50, -1920}) {
      EXPECT_EQ(pixelsToDesign(designToPixels(design, dpi), dpi), design) << design << " at " << dpi;
    }
  }
  EXPECT_EQ(pixelsToDesign(225, 144), 150);
  EXPECT_EQ(pixelsToDesign(224, 144), 149) << "149.33 rounds down";
  EXPECT_EQ(pixelsToDesign(-224, 144), -149);
  EXPECT_EQ(pixelsToDesign(3, 144), 2);
  EXPECT_EQ(pixelsToDesign(-3, 144), -2) << "-2.0";
  EXPECT_EQ(pixelsToDesign(5, 120), 4);
  EXPECT_EQ(pixelsToDesign(-5, 120), -4);
}

TEST(MulDiv, AnswersAsWindowsDoesAtItsLimits) {
  EXPECT_EQ(mulDiv(5, 3, 0), -1) << "division by zero";
  EXPECT_EQ(mulDiv(INT_MAX, 2, 1), -1) << "too large";
  EXPECT_EQ(mulDiv(INT_MAX, 96, 96), INT_MAX) << "a 64-bit product";
  EXPECT_EQ(mulDiv(INT_MIN + 1, 96, 96), INT_MIN + 1);
  EXPECT_EQ(mulDiv(3, 1, -2), -2) << "a negative divisor rounds away from zero too";
}

}  // namespace
}  // namespace forms
