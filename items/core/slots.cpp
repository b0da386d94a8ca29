#include "items/core/slots.h"

#include <charconv>

namespace jostlebar {

int baseIndex(int scrollPosition) noexcept {
  const long long base = (static_cast<long long>(scrollPosition) - 1) * kSlotsPerRow;
  return base < 0 || base > (kMaxScroll - 1) * kSlotsPerRow ? 0 : static_cast<int>(base);
}

int itemIndexForSlot(int slot, int scrollPosition) noexcept { return baseIndex(scrollPosition) + slot - 1; }

std::optional<int> slotFromControlName(std::string_view name) noexcept {
  constexpr std::string_view prefix = "BitBtn";
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int slot = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  if (slot < 1 || slot > kSlotCount) return std::nullopt;
  return slot;
}

bool isProgramPath(std::u16string_view path) noexcept { return path.ends_with(u".EXE") || path.ends_with(u".exe"); }

}  // namespace jostlebar
