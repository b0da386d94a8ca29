#include "forms/check_box.h"

namespace forms {

CheckBox::CheckBox(std::string name, HWND parent, RECT bounds, const Font& font, std::wstring caption)
    : Control(Subclassed{}, std::move(name), L"BUTTON", parent, bounds, WS_CLIPSIBLINGS | WS_TABSTOP | BS_AUTOCHECKBOX,
              0, std::move(caption)),
      font_(font) {
  setFont(font_.at(dpi()));
}

bool CheckBox::checked() const noexcept { return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::setChecked(bool value) noexcept {
  SendMessageW(handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::wstring CheckBox::caption() const { return windowText(handle()); }

LRESULT CheckBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == messages::kReflectedMessage + WM_COMMAND) {
    if (HIWORD(wParam) == BN_CLICKED) click();
    return 0;
  }
  return Control::handleMessage(message, wParam, lParam);
}

}  // namespace forms
