#include "settings/core/centring.h"

namespace jostlebar {

int centredStart(int screenExtent, int windowExtent) noexcept {
  const long long difference = static_cast<long long>(screenExtent) - windowExtent;
  // Floor of the half, also for a window larger than the screen.
  const long long lower = difference >= 0 ? difference / 2 : -((1 - difference) / 2);
  if (difference % 2 == 0 || lower % 2 == 0) return static_cast<int>(lower);
  return static_cast<int>(lower + 1);
}

}  // namespace jostlebar
