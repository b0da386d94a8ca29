#pragma once

#include <string_view>

namespace jostlebar {

// The launcher shows 12 slots, two rows of six, over the item table; the
// scroll position (1 to 6) picks the first row.
inline constexpr int kSlotCount = 12;
inline constexpr int kSlotsPerRow = 6;
inline constexpr int kMinScroll = 1;
inline constexpr int kMaxScroll = 6;

// Index of the item that slot 1 shows: 0, 6, ... 30. A position outside the
// scroll range counts as the first.
[[nodiscard]] int baseIndex(int scrollPosition) noexcept;

// Index of the item that slot `slot` (1 to 12) shows.
[[nodiscard]] int itemIndexForSlot(int slot, int scrollPosition) noexcept;

// A program, for the icon lookup: the path ends in ".EXE" or ".exe", exactly.
[[nodiscard]] bool isProgramPath(std::u16string_view path) noexcept;

}  // namespace jostlebar
