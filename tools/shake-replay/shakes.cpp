#include "tools/shake-replay/shakes.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace jostlebar::replay {
namespace {

bool moved(Point from, Point to) {
  return std::abs(static_cast<std::int64_t>(to.x) - from.x) > kStillPx ||
         std::abs(static_cast<std::int64_t>(to.y) - from.y) > kStillPx;
}

// Counts the sideways strokes of one run.
class StrokeCounter {
 public:
  explicit StrokeCounter(std::int32_t startX) : extreme_(startX) {}

  void feed(std::int32_t x) {
    const std::int64_t away = static_cast<std::int64_t>(x) - extreme_;
    if (direction_ == 0) {
      if (std::abs(away) >= kStrokePx) turnTo(away > 0 ? 1 : -1, x);
    } else if (away * direction_ > 0) {
      extreme_ = x;
    } else if (-away * direction_ >= kStrokePx) {
      turnTo(-direction_, x);
    }
  }
  [[nodiscard]] int strokes() const { return strokes_; }

 private:
  void turnTo(int direction, std::int32_t x) {
    direction_ = direction;
    extreme_ = x;
    ++strokes_;
  }

  std::int32_t extreme_;
  int direction_ = 0;
  int strokes_ = 0;
};

std::string seconds(std::int64_t ms) {
  const std::int64_t tenths = ms / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

bool isShake(const Movement& run) { return run.strokes >= kShakeStrokes; }

DeliberateShakes marked(const Trace& trace, std::optional<int> stated) {
  if (stated && static_cast<std::size_t>(*stated) != trace.marks.size()) {
    throw UsageError{"--shakes " + std::to_string(*stated) + ", but the recording holds " +
                     std::to_string(trace.marks.size()) + " marks"};
  }
  DeliberateShakes found{{}, ShakeSource::Marked, 0};
  std::size_t begin = 0;
  for (const std::size_t mark : trace.marks) {
    const std::vector<Movement> runs = movements(trace.samples, begin, mark + 1);
    if (runs.empty()) {
      throw UsageError{"the mark at " + seconds(trace.samples[mark].timeMs) +
                       " follows no movement since the one before it"};
    }
    const auto shake = std::find_if(runs.rbegin(), runs.rend(), isShake);
    found.runs.push_back(shake != runs.rend() ? *shake : runs.back());
    begin = mark;
  }
  return found;
}

}  // namespace

std::vector<Movement> movements(const std::vector<Sample>& samples, std::size_t begin, std::size_t end) {
  std::vector<Movement> runs;
  if (begin >= end) return runs;
  Point anchor = samples[begin].pointer;
  std::optional<StrokeCounter> strokes;  // while a run is open
  for (std::size_t i = begin + 1; i < end; ++i) {
    const Sample& s = samples[i];
    const bool moving = moved(anchor, s.pointer);
    if (moving && strokes && s.timeMs - runs.back().lastMs >= kCalmMs) strokes.reset();
    if (moving && !strokes) {
      runs.push_back({s.timeMs, s.timeMs, 0, 0});
      strokes.emplace(anchor.x);
    }
    if (!strokes) continue;
    // Every sample of an open run, so that a stroke's last pixels count too.
    strokes->feed(s.pointer.x);
    runs.back().strokes = strokes->strokes();
    if (!moving) continue;
    runs.back().sidewaysPx += std::abs(static_cast<std::int64_t>(s.pointer.x) - anchor.x);
    runs.back().lastMs = s.timeMs;
    anchor = s.pointer;
  }
  return runs;
}

DeliberateShakes findShakes(const Trace& trace, std::optional<int> stated) {
  if (!trace.marks.empty()) return marked(trace, stated);
  const std::vector<Movement> runs = movements(trace.samples, 0, trace.samples.size());
  DeliberateShakes found{{}, ShakeSource::Counted, 0};
  std::copy_if(runs.begin(), runs.end(), std::back_inserter(found.runs), isShake);
  found.counted = found.runs.size();
  if (!stated) {
    if (found.runs.empty()) {
      throw UsageError{"no shake found: no run of movement turns sideways at least twice (" +
                       std::to_string(kShakeStrokes) + " strokes of " + std::to_string(kStrokePx) +
                       " px or more between " + std::to_string(kCalmMs) + " ms of calm)"};
    }
    return found;
  }
  const auto wanted = static_cast<std::size_t>(*stated);
  if (found.counted == wanted) return found;
  if (runs.size() < wanted) {
    throw UsageError{"--shakes " + std::to_string(wanted) + ", but the recording moves only " +
                     std::to_string(runs.size()) + " times between calm"};
  }
  std::vector<Movement> ranked = runs;
  std::stable_sort(ranked.begin(), ranked.end(), [](const Movement& a, const Movement& b) {
    return a.strokes != b.strokes ? a.strokes > b.strokes : a.sidewaysPx > b.sidewaysPx;
  });
  ranked.resize(wanted);
  std::sort(ranked.begin(), ranked.end(), [](const Movement& a, const Movement& b) { return a.firstMs < b.firstMs; });
  found.runs = ranked;
  found.source = ShakeSource::Stated;
  return found;
}

}  // namespace jostlebar::replay
