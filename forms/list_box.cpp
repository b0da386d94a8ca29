#include "forms/list_box.h"

namespace forms {

ListBox::ListBox(std::string name, HWND parent, RECT bounds, const Font& font)
    : Control(Subclassed{}, std::move(name), L"LISTBOX", parent, bounds,
              WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, WS_EX_CLIENTEDGE),
      font_(font) {
  setFont(font_.at(dpi()));
}

void ListBox::setLines(const std::vector<std::wstring>& lines) {
  SendMessageW(handle(), LB_RESETCONTENT, 0, 0);
  for (const std::wstring& line : lines) {
    SendMessageW(handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

std::vector<std::wstring> ListBox::lines() const {
  std::vector<std::wstring> result;
  const LRESULT count = SendMessageW(handle(), LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring line(static_cast<std::size_t>(SendMessageW(handle(), LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)),
                      L'\0');
    SendMessageW(handle(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
    result.push_back(std::move(line));
  }
  return result;
}

std::optional<std::size_t> ListBox::selected() const noexcept {
  const LRESULT index = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return std::nullopt;
  return static_cast<std::size_t>(index);
}

void ListBox::select(std::size_t index) noexcept { SendMessageW(handle(), LB_SETCURSEL, index, 0); }

}  // namespace forms
