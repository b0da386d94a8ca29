#include "tools/shake-replay/shakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/hand.h"

namespace jostlebar::replay {
namespace {

using fixtures::Hand;

// [first, last] of each run, in ms.
using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

Spans spansOf(const std::vector<Movement>& runs) {
  Spans spans;
  for (const Movement& r : runs) spans.emplace_back(r.firstMs, r.lastMs);
  return spans;
}

struct CountCase {
  std::string name;
  std::function<void(Hand&)> record;
  Spans shakes;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class Counting : public ::testing::TestWithParam<CountCase> {};

// The hand starts at rest at t=0; glides and shakes move every 10 ms.
INSTANTIATE_TEST_SUITE_P(
    Recordings, Counting,
    ::testing::Values(
        CountCase{"three_shakes_between_rests",
                  [](Hand& h) {
                    h.rest(1000).shake(3, 80, 100).rest(1000).shake(4, 80, 100).rest(1000).shake(3, 80, 100).rest(1000);
                  },
                  {{1010, 1300}, {2310, 2700}, {3710, 4000}}},
        CountCase{"a_slow_shake_resting_at_each_turn_stays_one",
                  [](Hand& h) {
                    h.rest(1000);
                    for (int i = 0; i < 3; ++i) h.shake(1, i % 2 == 0 ? 200 : -200, 10).rest(290);
                    h.rest(1000);
                  },
                  {{1010, 1610}}},
        CountCase{"less_calm_than_half_a_second_joins_two_shakes_into_one",
                  [](Hand& h) { h.rest(1000).shake(3, 80, 100).rest(450).shake(3, 80, 100).rest(1000); },
                  {{1010, 2050}}},
        CountCase{"glides_and_an_l_shaped_move_are_no_shakes",
                  [](Hand& h) {
                    h.rest(500).glide({900, 400}, 300).rest(800).glide({900, 100}, 200).glide({300, 100}, 300);
                    h.rest(800).shake(3, 60, 80).rest(800);
                  },
                  {{2910, 3140}}},
        // The 10 px strokes end 2 px after their last moving sample.
        CountCase{"a_wobble_under_the_stroke_size_is_no_shake",
                  [](Hand& h) { h.rest(500).shake(6, kStrokePx - 1, 30).rest(800).shake(3, kStrokePx, 50).rest(800); },
                  {{1500, 1620}}},
        CountCase{"tremor_at_rest_is_no_movement",
                  [](Hand& h) { h.rest(500).shake(20, kStillPx, 10).rest(500).shake(3, 50, 100).rest(600); },
                  {{1210, 1500}}}));

TEST_P(Counting, FindsEachShakeAsARunBetweenCalm) {
  Hand hand;
  GetParam().record(hand);
  const DeliberateShakes found = findShakes(hand.trace(), std::nullopt);
  EXPECT_EQ(found.source, ShakeSource::Counted);
  EXPECT_EQ(spansOf(found.runs), GetParam().shakes);
  EXPECT_EQ(found.counted, GetParam().shakes.size());
}

TEST(Counting, ARecordingWithoutAShakeIsAnError) {
  Hand hand;
  hand.rest(500).glide({800, 300}, 400).rest(500);
  try {
    (void)findShakes(hand.trace(), std::nullopt);
    FAIL() << "no error";
  } catch (const UsageError& e) {
    EXPECT_NE(e.message.find("no shake found"), std::string::npos) << e.message;
  }
}

TEST(Marks, EachMarkTakesTheLastShakeBeforeIt) {
  Hand hand;
  // A shake, then a small move before the key press; a hunt, then the shake.
  hand.rest(1000).shake(3, 80, 100).rest(600).glide({520, 400}, 50).mark();
  hand.rest(600).hunt({30, 20, 12}, 60).rest(700).shake(5, 90, 90).rest(300).mark().rest(500);
  const DeliberateShakes found = findShakes(hand.trace(), std::nullopt);
  EXPECT_EQ(found.source, ShakeSource::Marked);
  EXPECT_EQ(spansOf(found.runs), (Spans{{1010, 1300}, {3500, 3940}}));
  EXPECT_EQ(findShakes(hand.trace(), 2).runs.size(), 2u) << "--shakes that agrees with the marks";
}

TEST(Marks, AMarkWithoutAShakeBeforeItTakesItsLastMove) {
  Hand hand;
  hand.rest(500).glide({700, 400}, 200).rest(600).glide({650, 400}, 100).mark().rest(300);
  EXPECT_EQ(spansOf(findShakes(hand.trace(), std::nullopt).runs), (Spans{{1310, 1400}}));
}

TEST(Marks, ErrorsNameWhatIsWrong) {
  const struct {
    std::string name;
    std::function<void(Hand&)> record;
    std::optional<int> stated;
    std::string message;
  } cases[] = {
      {"two marks in a row",
       [](Hand& h) { h.rest(500).shake(3, 80, 100).mark().rest(500).mark(); },
       {},
       "the mark at 1.3 s follows no movement"},
      {"a mark before anything moved",
       [](Hand& h) { h.rest(1200).mark().shake(3, 80, 100).mark(); },
       {},
       "the mark at 1.2 s follows no movement"},
      {"--shakes against the marks", [](Hand& h) { h.rest(500).shake(3, 80, 100).mark(); }, 2,
       "--shakes 2, but the recording holds 1 marks"},
  };
  for (const auto& c : cases) {
    Hand hand;
    c.record(hand);
    try {
      (void)findShakes(hand.trace(), c.stated);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const UsageError& e) {
      EXPECT_NE(e.message.find(c.message), std::string::npos) << c.name << ": " << e.message;
    }
  }
}

TEST(StatedCount, TakesTheRunsWithTheMostStrokesInTimeOrder) {
  Hand hand;
  hand.rest(800).shake(5, 80, 100).rest(800).glide({800, 400}, 300).rest(800);  // a shake, a glide
  hand.hunt({20, 12}, 60).rest(800).shake(6, 70, 100).rest(800);                // a hunt of 3 strokes, a shake
  EXPECT_EQ(findShakes(hand.trace(), std::nullopt).runs.size(), 3u) << "the hunt counts without --shakes";
  const DeliberateShakes found = findShakes(hand.trace(), 2);
  EXPECT_EQ(found.source, ShakeSource::Stated);
  EXPECT_EQ(found.counted, 3u);
  EXPECT_EQ(spansOf(found.runs), (Spans{{810, 1300}, {4190, 4780}}));
  EXPECT_EQ(findShakes(hand.trace(), 3).source, ShakeSource::Counted) << "--shakes that agrees with the count";
  EXPECT_THROW((void)findShakes(hand.trace(), 5), UsageError) << "only 4 runs of movement";
}

TEST(TraceFile, MarksAreSamplesWithAPlusSign) {
  std::istringstream in("t_ms,x,y\n0,10,20\n+5,11,20\n10,30,20\n +10, 30 ,20\n20,40,21\n");
  const Trace trace = readTrace(in);
  ASSERT_EQ(trace.samples.size(), 5u);
  EXPECT_EQ(trace.marks, (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(trace.samples[1].timeMs, 5);
  EXPECT_EQ(trace.samples[1].pointer.x, 11);
  std::istringstream again(Hand().rest(30).mark().rest(20).csv());
  EXPECT_EQ(readSamples(again).size(), 7u) << "a reader of samples only takes a mark for one more sample";
}

}  // namespace
}  // namespace jostlebar::replay
