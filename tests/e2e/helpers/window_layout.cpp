// window_layout TITLE: prints the client size of the program's visible form
// with that title ("client W H"), then one line per child window:
// "child CLASS left top right bottom" in the form's client coordinates.
// Exit code 1 when no such form shows.
#include <windows.h>

#include <string>

#include "forms/names.h"
#include "tests/e2e/helpers/write_line.h"

namespace {

struct Walk {
  HWND form;
  HANDLE out;
};

BOOL CALLBACK child(HWND window, LPARAM data) {
  const auto& walk = *reinterpret_cast<const Walk*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t className[128]{};
  GetClassNameW(window, className, 128);
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, walk.form, reinterpret_cast<POINT*>(&r), 2);
  writeLine(walk.out, L"child " + std::wstring(className) + L" " + std::to_wstring(r.left) + L" " +
                          std::to_wstring(r.top) + L" " + std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND form = FindWindowW(forms::names::kFormClass, argv[1]);
  if (form == nullptr || !IsWindowVisible(form)) return 1;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  RECT client{};
  GetClientRect(form, &client);
  writeLine(out, L"client " + std::to_wstring(client.right) + L" " + std::to_wstring(client.bottom));
  Walk walk{form, out};
  EnumChildWindows(form, child, reinterpret_cast<LPARAM>(&walk));
  return 0;
}
