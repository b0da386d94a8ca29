#include "tools/shake-replay/suggest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/hand.h"

namespace jostlebar::replay {

void PrintTo(const Score& s, std::ostream* os) {
  *os << s.intervalMs << "/" << s.rule.threshold << "/" << s.rule.tolerance << ": caught " << s.caught << ", work "
      << s.workPopups << ", margins " << s.travelMargin << "/" << s.toleranceMargin;
}

bool operator==(const Score& a, const Score& b) {
  return a.intervalMs == b.intervalMs && a.rule.threshold == b.rule.threshold && a.rule.tolerance == b.rule.tolerance &&
         a.caught == b.caught && a.workPopups == b.workPopups && a.workPopupsPerHour == b.workPopupsPerHour &&
         a.travelMargin == b.travelMargin && a.toleranceMargin == b.toleranceMargin;
}

namespace {

using fixtures::Hand;

// A minute of office work: glides to targets, each ended by a jittery hunt
// that drifts down as it homes in, and pauses.
Trace workWithHunting() {
  Hand hand({300, 300});
  std::uint32_t seed = 7;
  const auto next = [&seed](std::int32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int32_t>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  while (hand.nowMs() < 60'000) {
    hand.glide({100 + next(800), 100 + next(550)}, 250 + 10 * next(40));
    hand.hunt({35 + next(20), 22 + next(10), 12 + next(6), 5}, 50 + 10 * next(4), 8);
    hand.rest(600 + 10 * next(150));
  }
  return hand.trace();
}

// Five deliberate shakes, each after moving somewhere else and resting.
Trace fiveShakes(const std::function<void(Hand&)>& shake) {
  Hand hand({400, 300});
  for (int i = 0; i < 5; ++i) {
    hand.glide({300 + 80 * i, 250 + 40 * i}, 300).rest(1000);
    shake(hand);
    hand.rest(1000);
  }
  return hand.trace();
}

struct HandCase {
  std::string name;
  Trace shakes;
  // What any good answer for this hand looks like.
  std::function<void(const Score&)> check;
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class Suggestion : public ::testing::TestWithParam<HandCase> {};

INSTANTIATE_TEST_SUITE_P(Hands, Suggestion,
                         ::testing::Values(
                             // 220 px strokes of a quarter second: only a long poll interval sees
                             // three of them alternate. They wander 6 px, the work's hunts never
                             // travel near that far that slowly: the middle of a wide range.
                             HandCase{"slow_and_wide", fiveShakes([](Hand& h) { h.shake(3, 220, 250, 6); }),
                                      [](const Score& s) {
                                        EXPECT_GE(s.intervalMs, 200);
                                        EXPECT_GE(s.rule.tolerance, 10);
                                        EXPECT_GE(s.travelMargin, 3);
                                        EXPECT_GE(s.toleranceMargin, 3);
                                      }},
                             // 45 px strokes of 50 ms, as narrow and quick as the work's hunts, but
                             // level: the hunts drift 8 px a correction, so only a tolerance
                             // tighter than theirs keeps them out. Three strokes travel 135 px.
                             HandCase{"fast_and_narrow", fiveShakes([](Hand& h) { h.shake(4, 45, 50, 2); }),
                                      [](const Score& s) {
                                        EXPECT_LE(s.intervalMs, 60);
                                        EXPECT_LE(s.rule.threshold, 125);
                                        EXPECT_LE(s.rule.tolerance, 15);
                                      }}));

// The margin found the long way: the widest span of good settings centred on
// this one along the axis, inside the grid.
int symmetricSpan(const std::vector<Score>& scores, std::size_t at, std::size_t stride, std::size_t size,
                  std::size_t index, const std::function<bool(const Score&)>& good) {
  int k = 0;
  while (index >= static_cast<std::size_t>(k + 1) && index + k + 1 < size && good(scores[at - (k + 1) * stride]) &&
         good(scores[at + (k + 1) * stride])) {
    ++k;
  }
  return k;
}

// The best setting by the rules one after the other, over settings each
// replayed on its own.
Score bruteForceBest(std::vector<Score> brute, const Grid& grid) {
  const std::size_t most = std::max_element(brute.begin(), brute.end(), [](const Score& a, const Score& b) {
                             return a.caught < b.caught;
                           })->caught;
  std::int64_t fewest = INT64_MAX;
  for (const Score& s : brute) fewest = s.caught == most ? std::min(fewest, s.workPopups) : fewest;
  const auto good = [&](const Score& s) { return s.caught == most && s.workPopups == fewest; };
  const std::size_t tolerances = grid.tolerances.size();
  const std::size_t thresholds = grid.thresholds.size();
  std::vector<Score> kept;
  for (std::size_t at = 0; at < brute.size(); ++at) {
    if (!good(brute[at])) continue;
    Score s = brute[at];
    s.travelMargin = symmetricSpan(brute, at, tolerances, thresholds, at / tolerances % thresholds, good);
    s.toleranceMargin = symmetricSpan(brute, at, 1, tolerances, at % tolerances, good);
    kept.push_back(s);
  }
  const auto keepBest = [&](const std::function<std::int64_t(const Score&)>& key) {
    std::int64_t top = INT64_MIN;
    for (const Score& s : kept) top = std::max(top, key(s));
    std::erase_if(kept, [&](const Score& s) { return key(s) != top; });
  };
  keepBest([](const Score& s) { return std::min(s.travelMargin, s.toleranceMargin); });
  keepBest([](const Score& s) { return s.travelMargin + s.toleranceMargin; });
  keepBest([](const Score& s) { return -s.intervalMs; });
  keepBest([](const Score& s) { return -s.rule.threshold; });
  keepBest([](const Score& s) { return -s.rule.tolerance; });
  return kept.front();
}

TEST_P(Suggestion, CatchesEveryShakeAndIsWhatABruteForceCountFindsBest) {
  const Trace work = workWithHunting();
  const Trace shakes = GetParam().shakes;
  const DeliberateShakes found = findShakes(shakes, std::nullopt);
  ASSERT_EQ(found.runs.size(), 5u);
  const Grid grid = dialogGrid();

  // Every setting replayed on its own, and the counts shared per interval.
  std::vector<Score> brute;
  for (const auto interval : grid.intervalsMs)
    for (const auto threshold : grid.thresholds)
      for (const auto tolerance : grid.tolerances)
        brute.push_back(scoreOne(work.samples, shakes.samples, found.runs, interval, {threshold, tolerance}));
  ASSERT_EQ(brute, scoreGrid(work.samples, shakes.samples, found.runs, grid));

  const auto suggestion = suggest(work.samples, shakes.samples, found, grid, defaultSettings());
  ASSERT_TRUE(suggestion.catchesAll);
  const Score& best = suggestion.best.front();
  EXPECT_EQ(best.caught, 5u);
  EXPECT_EQ(best, bruteForceBest(brute, grid));
  GetParam().check(best);

  // The runners-up follow in order; the defaults are scored as they are.
  ASSERT_EQ(suggestion.best.size(), 1 + kRunnersUp);
  EXPECT_TRUE(std::is_sorted(suggestion.best.begin(), suggestion.best.end(), suitsBetter));
  const Score defaults = scoreOne(work.samples, shakes.samples, found.runs, 100, {150, 20});
  EXPECT_EQ(suggestion.defaults.caught, defaults.caught);
  EXPECT_EQ(suggestion.defaults.workPopups, defaults.workPopups);
}

TEST(Suggestion, WhenNoSettingCatchesEveryShakeItShowsThoseThatCatchTheMost) {
  // The third marked shake swings 6 px: three steps travel 18 px at most,
  // under the smallest threshold.
  Hand hand({400, 300});
  for (const std::int32_t width : {90, 120, 6, 100}) hand.rest(1000).shake(3, width, 100, 3).rest(300).mark();
  const Trace shakes = hand.trace();
  const Trace work = workWithHunting();
  const DeliberateShakes found = findShakes(shakes, std::nullopt);
  ASSERT_EQ(found.runs.size(), 4u);
  const auto suggestion = suggest(work.samples, shakes.samples, found, dialogGrid(), defaultSettings());
  EXPECT_FALSE(suggestion.catchesAll);
  for (const Score& s : suggestion.best) EXPECT_EQ(s.caught, 3u) << ::testing::PrintToString(s);
  std::ostringstream out;
  writeSuggestion(out, suggestion);
  EXPECT_EQ(
      out.str().rfind("no setting catches all 4 shakes; the most any catches is 3. The best of those: s_time=", 0), 0u)
      << out.str();
  EXPECT_NE(out.str().find("\nbest "), std::string::npos) << out.str();
}

TEST(Catching, APopUpCountsFromTheFirstMoveUntilOneIntervalAfterTheLast) {
  // The worked example: moves at 200, 300 and 400 ms, the pop-up at 400 ms.
  const std::vector<Sample> samples{{0, {400, 300}},   {100, {400, 300}}, {200, {470, 304}},
                                    {300, {395, 298}}, {400, {460, 302}}, {500, {460, 302}}};
  const struct {
    Movement shake;
    std::size_t caught;
  } cases[] = {
      {{200, 400, 3, 0}, 1}, {{400, 400, 3, 0}, 1},
      {{401, 500, 3, 0}, 0}, {{100, 300, 3, 0}, 0},  // until 300 + 100, exclusive
      {{100, 301, 3, 0}, 1},
  };
  for (const auto& c : cases) {
    const Score score = scoreOne(samples, samples, {c.shake}, 100, {150, 20});
    EXPECT_EQ(score.caught, c.caught) << c.shake.firstMs << "-" << c.shake.lastMs;
    EXPECT_EQ(scoreGrid(samples, samples, {c.shake}, {{100}, {150}, {20}}).front().caught, c.caught);
  }
}

TEST(Catching, AShakesWindowEndsWhereTheNextShakeBegins) {
  const std::vector<Movement> shakes{{1000, 1300, 3, 0}, {1350, 1600, 3, 0}, {3000, 3200, 3, 0}};
  const std::vector<Catch> windows = catchWindows(shakes, 100);
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(windows[0].fromMs, 1000);
  EXPECT_EQ(windows[0].untilMs, 1350);
  EXPECT_EQ(windows[1].untilMs, 1700);
  EXPECT_EQ(windows[2].untilMs, 3300);
}

TEST(Margins, CountStepsToTheEdgeOfTheGoodSettingsTheNearerWay) {
  // One interval, thresholds down, tolerances across: G catches both shakes
  // without a pop-up in the work; c catches one; p pops up.
  const char* const picture[] = {
      "ccccc",  //
      "GGGGp",  //
      "GGGGG",  //
      "GGGGG",  //
      "cGGGc",  //
  };
  const Grid grid{{100}, {20, 25, 50, 75, 100}, {5, 10, 15, 20, 25}};
  std::vector<Score> scores;
  for (std::size_t t = 0; t < 5; ++t) {
    for (std::size_t h = 0; h < 5; ++h) {
      const char c = picture[t][h];
      scores.push_back({100, {grid.thresholds[t], grid.tolerances[h]}, c == 'c' ? 1u : 2u, c == 'p' ? 1 : 0, 0, 0, 0});
    }
  }
  setMargins(scores, grid);
  const auto margins = [&](std::size_t t, std::size_t h) {
    const Score& s = scores[t * 5 + h];
    return std::pair{s.travelMargin, s.toleranceMargin};
  };
  EXPECT_EQ(margins(2, 2), std::pair(1, 2));
  EXPECT_EQ(margins(3, 2), std::pair(1, 2)) << "the row below holds a G here";
  EXPECT_EQ(margins(2, 0), std::pair(1, 0)) << "the grid's end is an edge";
  EXPECT_EQ(margins(1, 2), std::pair(0, 1)) << "a c above, a p two steps across";
  EXPECT_EQ(margins(0, 2), std::pair(0, 0)) << "not good";
}

TEST(Ranking, OrdersByCatchesThenPopUpsThenMarginThenIntervalThenTravelThenTolerance) {
  // Each case's pair differs where the rule before it ties; the worse one
  // wins every rule after it.
  const auto score = [](std::int64_t interval, std::size_t caught, std::int64_t popups, int travelMargin,
                        int toleranceMargin, ShakeRule rule = {150, 20}) {
    return Score{interval, rule, caught, popups, 0, travelMargin, toleranceMargin};
  };
  const struct {
    std::string why;
    Score better;
    Score worse;
  } cases[] = {
      {"more shakes caught", score(300, 5, 90, 0, 0, {500, 50}), score(10, 4, 0, 8, 8, {20, 5})},
      {"fewer pop-ups in the work", score(300, 5, 1, 0, 0, {500, 50}), score(10, 5, 2, 8, 8, {20, 5})},
      {"the smaller margin is larger", score(300, 5, 0, 2, 2, {500, 50}), score(10, 5, 0, 8, 1, {20, 5})},
      {"then the sum of both", score(300, 5, 0, 3, 2, {500, 50}), score(10, 5, 0, 2, 2, {20, 5})},
      {"then the shorter interval", score(40, 5, 0, 2, 2, {500, 50}), score(50, 5, 0, 2, 2, {20, 5})},
      {"then the smaller travel", score(50, 5, 0, 2, 2, {100, 50}), score(50, 5, 0, 2, 2, {125, 5})},
      {"then the smaller tolerance", score(50, 5, 0, 2, 2, {100, 20}), score(50, 5, 0, 2, 2, {100, 25})},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(suitsBetter(c.better, c.worse)) << c.why;
    EXPECT_FALSE(suitsBetter(c.worse, c.better)) << c.why;
    EXPECT_FALSE(suitsBetter(c.better, c.better)) << c.why << ": nothing suits better than itself";
  }
}

}  // namespace
}  // namespace jostlebar::replay
