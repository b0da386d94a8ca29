#pragma once

#include <string>
#include <utility>

namespace forms {

// A menu command with a check mark. The mark may show a flag that the owner
// keeps elsewhere, so that the flag has one home and the menu only shows it.
class MenuItem {
 public:
  explicit MenuItem(std::wstring caption, bool checked = false) : caption_(std::move(caption)), checked_(checked) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  [[nodiscard]] const std::wstring& caption() const noexcept { return caption_; }
  void setCaption(std::wstring caption) { caption_ = std::move(caption); }
  [[nodiscard]] bool checked() const noexcept { return checked_; }
  void setChecked(bool value) noexcept { checked_ = value; }
  // A hidden item is left out of its menus until shown again.
  [[nodiscard]] bool visible() const noexcept { return visible_; }
  void setVisible(bool value) noexcept { visible_ = value; }

 private:
  std::wstring caption_;
  bool checked_;
  bool visible_ = true;
};

}  // namespace forms
