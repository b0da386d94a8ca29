#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "watcher/core/geometry.h"
#include "watcher/core/shake_detector.h"

namespace jostlebar::replay {

struct Options {
  std::int64_t intervalMs = 100;
  ShakeRule rule{150, 20};
  Size screen{1024, 768};
  Size window{249, 97};
};

struct Sample {
  std::int64_t timeMs = 0;
  Point pointer;
};

struct Shake {
  std::int64_t timeMs = 0;
  Point pointer;
  Point windowTopLeft;
};

// Thrown for bad options or input; the message is meant for the user.
struct UsageError {
  std::string message;
};

[[nodiscard]] Options parseOptions(const std::vector<std::string>& args);

// One sample a line, "t_ms,x,y", sorted by time; a header line may come first.
[[nodiscard]] std::vector<Sample> readSamples(std::istream& in);

// Runs poll ticks at t0, t0 + interval, ... up to the last sample's time,
// each seeing the newest sample at or before its time.
[[nodiscard]] std::vector<Shake> replay(const std::vector<Sample>& samples, const Options& options);

}  // namespace jostlebar::replay
