#include "watcher/core/stillness.h"

namespace jostlebar {

bool Stillness::observe(Point pointer, std::int32_t intervalMs, bool mayRest) noexcept {
  const bool still = seen_ && pointer.x == last_.x && pointer.y == last_.y;
  last_ = pointer;
  seen_ = true;
  if (!still) {
    stillTicks_ = 0;
    stillMs_ = 0;
    return false;
  }
  if (stillTicks_ < kStillTicks) ++stillTicks_;
  if (stillMs_ < kStillMs) stillMs_ += intervalMs > 0 ? intervalMs : 0;
  return mayRest && stillTicks_ >= kStillTicks && stillMs_ >= kStillMs;
}

void Stillness::restart() noexcept {
  stillTicks_ = 0;
  stillMs_ = 0;
}

}  // namespace jostlebar
