// dialog_text TITLE [any]: prints, as UTF-8, one line per text of the
// message box or dialog with that title that belongs to any process (with
// "any": the top-level window of any class). Exit code 1 when there is none.
#include <windows.h>

#include <string>

#include "tests/e2e/helpers/write_line.h"

namespace {

BOOL CALLBACK printChild(HWND child, LPARAM) {
  // WM_GETTEXT, not GetWindowText: across processes only the message reads
  // what an edit field holds now.
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(child, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
  if (text[0] != L'\0') writeLine(GetStdHandle(STD_OUTPUT_HANDLE), text);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const bool anyClass = argc > 2 && std::wstring(argv[2]) == L"any";
  HWND dialog = FindWindowW(anyClass ? nullptr : L"#32770", argv[1]);
  if (dialog == nullptr || !IsWindowVisible(dialog)) return 1;
  EnumChildWindows(dialog, printChild, 0);
  return 0;
}
