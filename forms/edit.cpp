#include "forms/edit.h"

namespace forms {

Edit::Edit(std::string name, HWND parent, RECT bounds, const Font& font)
    : Control(Subclassed{}, std::move(name), L"EDIT", parent, bounds, WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL,
              WS_EX_CLIENTEDGE),
      font_(font) {
  setFont(font_.at(dpi()));
  // Paths may be long: lift the default limit of 32,767 characters.
  SendMessageW(handle(), EM_SETLIMITTEXT, 0, 0);
}

std::wstring Edit::text() const { return windowText(handle()); }

void Edit::setText(const std::wstring& text) { SetWindowTextW(handle(), text.c_str()); }

}  // namespace forms
