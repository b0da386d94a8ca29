#pragma once

// Which key events of the recorder's console mark. Kept apart from the
// console so that it can be tried without one.
#include <bitset>
#include <cstdint>

namespace jostlebar::trace {

// The virtual-key codes of the keys that only change others.
namespace keys {
inline constexpr std::uint16_t kShift = 0x10;
inline constexpr std::uint16_t kControl = 0x11;
inline constexpr std::uint16_t kAlt = 0x12;
inline constexpr std::uint16_t kCapsLock = 0x14;
inline constexpr std::uint16_t kLeftWindows = 0x5B;
inline constexpr std::uint16_t kRightWindows = 0x5C;
inline constexpr std::uint16_t kNumLock = 0x90;
inline constexpr std::uint16_t kScrollLock = 0x91;
}  // namespace keys

// One key event as the console reports it.
struct KeyEvent {
  std::uint16_t virtualKey = 0;
  bool down = false;
  bool withCtrl = false;
};

// Each key that goes down marks once, however long it is held: the console
// reports a held key's auto-repeat as more key-downs. Modifiers alone and
// keys pressed with Ctrl do not mark.
class KeyMarks {
 public:
  // Whether `key` marks.
  [[nodiscard]] bool marks(const KeyEvent& key) noexcept {
    const std::size_t code = key.virtualKey & 0xFF;
    const bool wasDown = down_.test(code);
    down_.set(code, key.down);
    return key.down && !wasDown && !key.withCtrl && !isModifier(key.virtualKey);
  }

  // The console lost or gained the focus: a key released meanwhile told
  // another window, so no key is taken to be held any more.
  void focusChanged() noexcept { down_.reset(); }

 private:
  [[nodiscard]] static constexpr bool isModifier(std::uint16_t key) noexcept {
    using namespace keys;
    return key == kShift || key == kControl || key == kAlt || key == kCapsLock || key == kLeftWindows ||
           key == kRightWindows || key == kNumLock || key == kScrollLock;
  }

  std::bitset<256> down_;
};

}  // namespace jostlebar::trace
