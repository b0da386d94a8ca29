#pragma once

#include <string>
#include <utility>

namespace forms {

// A slider's value: always kept within its range.
class TrackBar {
 public:
  TrackBar(int min, int max, int position) : min_(min), max_(max), position_(clamped(position)) {}
  [[nodiscard]] int position() const noexcept { return position_; }
  void setPosition(int value) noexcept { position_ = clamped(value); }
  [[nodiscard]] int min() const noexcept { return min_; }
  [[nodiscard]] int max() const noexcept { return max_; }

 private:
  [[nodiscard]] int clamped(int v) const noexcept { return v < min_ ? min_ : (v > max_ ? max_ : v); }
  int min_;
  int max_;
  int position_;
};

// A menu command with a check mark. The mark may show a flag that the owner
// keeps elsewhere, so that the flag has one home and the menu only shows it.
class MenuItem {
 public:
  explicit MenuItem(std::wstring caption, bool checked = false)
      : caption_(std::move(caption)), own_(checked), checked_(&own_) {}
  MenuItem(std::wstring caption, bool* checkMark) : caption_(std::move(caption)), checked_(checkMark) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  [[nodiscard]] const std::wstring& caption() const noexcept { return caption_; }
  [[nodiscard]] bool checked() const noexcept { return *checked_; }
  void setChecked(bool value) noexcept { *checked_ = value; }

 private:
  std::wstring caption_;
  bool own_ = false;
  bool* checked_;
};

}  // namespace forms
