#include "items/core/slots.h"

namespace jostlebar {

int baseIndex(int scrollPosition) noexcept {
  const long long base = (static_cast<long long>(scrollPosition) - 1) * kSlotsPerRow;
  return base < 0 || base > (kMaxScroll - 1) * kSlotsPerRow ? 0 : static_cast<int>(base);
}

int itemIndexForSlot(int slot, int scrollPosition) noexcept { return baseIndex(scrollPosition) + slot - 1; }

bool isProgramPath(std::u16string_view path) noexcept { return path.ends_with(u".EXE") || path.ends_with(u".exe"); }

}  // namespace jostlebar
