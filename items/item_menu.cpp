// The item menu of a right click on a slot, and the tray menu on a right
// click on the background.
#include "app/form1.h"
#include "items/form3.h"

namespace {

POINT pointerPosition() {
  POINT pointer{};
  GetCursorPos(&pointer);
  return pointer;
}

}  // namespace

void TForm1::BitBtn1MouseDown(forms::MouseButton button) {
  if (button != forms::MouseButton::Right) return;
  rightClicked_ = grid_.underPointer().control;
  const POINT at = pointerPosition();
  PopupMenu2.popup(at.x, at.y);
}

void TForm1::Panel1MouseDown(forms::MouseButton button) {
  if (button != forms::MouseButton::Right) return;
  const POINT at = pointerPosition();
  PopupMenu1.popup(at.x, at.y);
}

void TForm1::N8Click() {
  if (rightClicked_ == nullptr) return;
  if (const auto item = grid_.itemShownBy(*rightClicked_)) {
    Form3->editItem(*item);
    inilan();
  }
  icoview();
}

void TForm1::Delete1Click() {
  if (rightClicked_ != nullptr) {
    if (const auto item = grid_.itemShownBy(*rightClicked_)) items[*item] = {};
    icoview();
  }
  iniwri();
}
