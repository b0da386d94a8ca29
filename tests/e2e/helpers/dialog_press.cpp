// dialog_press TITLE BUTTON: presses the button captioned BUTTON of the
// visible message box or dialog with that title, as a click would. Exit code
// 0 when it was found.
#include <windows.h>

#include <string>

namespace {

struct Search {
  const wchar_t* caption;
  HWND found = nullptr;
};

BOOL CALLBACK findButton(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  wchar_t text[256] = {};
  GetWindowTextW(child, text, 256);
  if (std::wstring(text) != search->caption) return TRUE;
  search->found = child;
  return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  HWND dialog = FindWindowW(L"#32770", argv[1]);
  if (dialog == nullptr || !IsWindowVisible(dialog)) return 1;
  Search search{argv[2]};
  EnumChildWindows(dialog, findButton, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(search.found), BN_CLICKED),
               reinterpret_cast<LPARAM>(search.found));
  return 0;
}
