#pragma once

#include <cstdint>

namespace forms {

// Which modifier keys and mouse buttons were down with a mouse event.
class ShiftState {
 public:
  enum Flag : std::uint8_t { Shift = 1, Alt = 2, Ctrl = 4, Left = 8, Right = 16, Middle = 32, Double = 64 };

  constexpr ShiftState() noexcept = default;
  constexpr ShiftState(Flag flag) noexcept : bits_(flag) {}  // a flag on its own is a set of one

  [[nodiscard]] constexpr bool contains(Flag flag) const noexcept { return (bits_ & flag) != 0; }
  [[nodiscard]] constexpr bool empty() const noexcept { return bits_ == 0; }
  [[nodiscard]] constexpr std::uint8_t bits() const noexcept { return bits_; }
  [[nodiscard]] constexpr ShiftState operator|(ShiftState other) const noexcept {
    return ShiftState(static_cast<std::uint8_t>(bits_ | other.bits_));
  }
  friend constexpr bool operator==(ShiftState, ShiftState) noexcept = default;

 private:
  constexpr explicit ShiftState(std::uint8_t bits) noexcept : bits_(bits) {}
  std::uint8_t bits_ = 0;
};

}  // namespace forms
