// The item menu of a right click on a slot.
#include "items/launcher_items.h"

void LauncherItems::slotMouseDown(forms::MouseButton button, forms::PopupMenu& itemMenu) {
  if (button != forms::MouseButton::Right) return;
  rightClicked_ = grid_.underPointer().control;
  POINT at{};
  GetCursorPos(&at);
  itemMenu.popup(at.x, at.y);
}

void LauncherItems::editRightClicked() {
  if (rightClicked_ == nullptr) return;
  if (const auto item = grid_.itemShownBy(*rightClicked_)) {
    if (editor_ != nullptr) editor_->editItem(*item);
    launcher_.putLauncherAway();
  }
  redraw();
}

void LauncherItems::deleteRightClicked() {
  if (rightClicked_ != nullptr) {
    if (const auto item = grid_.itemShownBy(*rightClicked_)) table_[*item] = {};
    redraw();
  }
  save();
}
