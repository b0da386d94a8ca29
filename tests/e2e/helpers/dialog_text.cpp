// dialog_text TITLE: prints, as UTF-8, one line per text of the message box
// or dialog with that title that belongs to any process. Exit code 1 when
// there is none.
#include <windows.h>

#include <string>

#include "tests/e2e/helpers/write_line.h"

namespace {

BOOL CALLBACK printChild(HWND child, LPARAM) {
  wchar_t text[1024] = {};
  GetWindowTextW(child, text, 1024);
  if (text[0] != L'\0') writeLine(GetStdHandle(STD_OUTPUT_HANDLE), text);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND dialog = FindWindowW(L"#32770", argv[1]);
  if (dialog == nullptr || !IsWindowVisible(dialog)) return 1;
  EnumChildWindows(dialog, printChild, 0);
  return 0;
}
