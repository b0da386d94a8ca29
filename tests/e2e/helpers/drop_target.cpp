// drop_target LOG LEFT TOP WIDTH HEIGHT: shows a plain window that accepts
// files dropped from the shell at that place on the screen, its right half
// covered by a child button, and for each WM_DROPFILES appends one line to
// LOG:
//   {"files": ["...", ...], "point": [x, y]}
// with every dropped path whole, however long, and the drop point in the
// window. Runs until it is ended: a target that went away straight after a
// drop could leave the X drag source waiting for Wine's word that the drop
// is finished.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include "tests/e2e/helpers/json_line.h"

namespace {

std::wstring logPath;

void recordDrop(HDROP drop) {
  std::vector<std::wstring> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length first: a path may be longer than MAX_PATH.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
    files.push_back(path);
  }
  POINT point{};
  DragQueryPoint(drop, &point);
  DragFinish(drop);
  appendJsonLine(logPath, "\"files\": " + jsonArray(files) + ", \"point\": [" + std::to_string(point.x) + ", " +
                              std::to_string(point.y) + "]");
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DROPFILES:
      recordDrop(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6) return 2;
  logPath = argv[1];
  const int left = _wtoi(argv[2]);
  const int top = _wtoi(argv[3]);
  const int width = _wtoi(argv[4]);
  const int height = _wtoi(argv[5]);

  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"DropTarget";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(WS_EX_ACCEPTFILES | WS_EX_TOPMOST, wc.lpszClassName, L"drop_target", WS_POPUP, left,
                                top, width, height, nullptr, nullptr, wc.hInstance, nullptr);
  if (window == nullptr) return 1;
  // The right half is a child control, as the launcher's slots are: a drop
  // on it reaches the window that accepts files.
  CreateWindowExW(0, L"BUTTON", L"child", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, width / 2, 0, width - width / 2,
                  height, window, nullptr, wc.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
