#pragma once

#include <cstdint>

#include "watcher/core/geometry.h"

namespace jostlebar {

// Decides when the poll tick may rest: the pointer has stayed put for at least
// kStillTicks ticks (the detector then holds steps of 0 only, so no shake can
// complete before three new steps) and for kStillMs, so that a pause inside a
// gesture keeps the poll awake. Fed one sample a tick; plain data.
class Stillness {
 public:
  static constexpr int kStillTicks = 10;
  static constexpr std::int64_t kStillMs = 2000;

  // Records this tick's pointer; true when the poll should rest now.
  // `mayRest` is false while something needs every tick (the launcher
  // showing, the settings dialog open): stillness is still counted.
  [[nodiscard]] bool observe(Point pointer, std::int32_t intervalMs, bool mayRest) noexcept;
  // The poll woke: stillness is counted again from the next tick.
  void restart() noexcept;

 private:
  Point last_{};
  bool seen_ = false;
  int stillTicks_ = 0;
  std::int64_t stillMs_ = 0;
};

}  // namespace jostlebar
