#pragma once

// A synthetic hand on the mouse, sampled as jostlebar-trace samples it: one
// sample every 10 ms, the pointer gliding evenly between the places it is
// sent to.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tools/shake-replay/replay.h"

namespace jostlebar::replay::fixtures {

class Hand {
 public:
  static constexpr std::int64_t kPeriodMs = 10;

  explicit Hand(Point start = {500, 400}) : at_(start) { samples_.push_back({0, start}); }

  Hand& rest(std::int64_t ms) { return glide(at_, ms); }

  Hand& glide(Point to, std::int64_t ms) {
    const Point from = at_;
    for (std::int64_t t = kPeriodMs; t <= ms; t += kPeriodMs) {
      at_ = {from.x + static_cast<std::int32_t>((to.x - from.x) * t / ms),
             from.y + static_cast<std::int32_t>((to.y - from.y) * t / ms)};
      now_ += kPeriodMs;
      samples_.push_back({now_, at_});
    }
    at_ = to;
    return *this;
  }

  // `strokes` sideways strokes of `widthPx`, first to the right, each taking
  // `strokeMs`; every other stroke ends `wanderPx` lower.
  Hand& shake(int strokes, std::int32_t widthPx, std::int64_t strokeMs, std::int32_t wanderPx = 0) {
    const Point home = at_;
    for (int i = 1; i <= strokes; ++i) {
      glide({home.x + (i % 2 == 1 ? widthPx : 0), home.y + (i % 2 == 1 ? wanderPx : 0)}, strokeMs);
    }
    return *this;
  }

  // Homing in on a target with shrinking corrections: overshooting by each of
  // `overshootsPx` in turn, each correction taking `stepMs`, drifting down by
  // `driftPx` a correction.
  Hand& hunt(const std::vector<std::int32_t>& overshootsPx, std::int64_t stepMs, std::int32_t driftPx = 0) {
    const Point target = at_;
    std::int32_t side = 1;
    std::int32_t drift = 0;
    for (const std::int32_t overshoot : overshootsPx) {
      drift += driftPx;
      glide({target.x + side * overshoot, target.y + drift}, stepMs);
      side = -side;
    }
    return glide({target.x, target.y + drift}, stepMs);
  }

  // The key press of jostlebar-trace --mark: a sample of its own, at once.
  Hand& mark() {
    marks_.push_back(samples_.size());
    samples_.push_back({now_, at_});
    return *this;
  }

  [[nodiscard]] Trace trace() const { return {samples_, marks_}; }
  [[nodiscard]] std::int64_t nowMs() const { return now_; }

  // As the recorder writes it.
  [[nodiscard]] std::string csv() const {
    std::ostringstream out;
    out << "t_ms,x,y\n";
    std::size_t nextMark = 0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      const bool isMark = nextMark < marks_.size() && marks_[nextMark] == i;
      nextMark += isMark ? 1 : 0;
      out << (isMark ? "+" : "") << samples_[i].timeMs << ',' << samples_[i].pointer.x << ',' << samples_[i].pointer.y
          << '\n';
    }
    return out.str();
  }

 private:
  Point at_;
  std::int64_t now_ = 0;
  std::vector<Sample> samples_;
  std::vector<std::size_t> marks_;
};

}  // namespace jostlebar::replay::fixtures
