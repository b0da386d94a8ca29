#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/shake-replay/replay.h"

namespace jostlebar::replay {

// How a recording of deliberate shakes is cut into shakes. The pointer moves
// when it leaves the kStillPx square around where it last moved; a run of
// movement ends when it then stays put for kCalmMs. Within a run, a stroke is
// kStrokePx or more in one sideways direction, and coming back that far from
// its farthest point starts the next. A run of kShakeStrokes strokes or more
// (right, left, right) is a shake.
inline constexpr std::int32_t kStillPx = 2;  // a resting hand's tremor
// Longer than the longest poll interval, so that the slowest shake the
// settings can catch stays one run.
inline constexpr std::int64_t kCalmMs = 500;
inline constexpr std::int32_t kStrokePx = 10;
inline constexpr int kShakeStrokes = 3;

struct Movement {
  std::int64_t firstMs = 0;  // the first moving sample
  std::int64_t lastMs = 0;   // the last moving sample
  int strokes = 0;
  std::int64_t sidewaysPx = 0;  // all the sideways movement, back and forth
};

// The runs of movement among samples [begin, end); samples[begin] is where
// the pointer rests before them.
[[nodiscard]] std::vector<Movement> movements(const std::vector<Sample>& samples, std::size_t begin, std::size_t end);

enum class ShakeSource {
  Marked,   // each mark follows one shake: the last run before it that is a shake, else its last run
  Counted,  // every run that is a shake
  Stated,   // --shakes N differs from the count: the N runs with the most strokes (then the widest)
};

struct DeliberateShakes {
  std::vector<Movement> runs;  // in time order
  ShakeSource source = ShakeSource::Counted;
  std::size_t counted = 0;  // the runs that are shakes, without marks
};

// Throws UsageError when the recording shows no shake, a mark follows no
// movement, or `stated` cannot be met.
[[nodiscard]] DeliberateShakes findShakes(const Trace& trace, std::optional<int> stated);

}  // namespace jostlebar::replay
