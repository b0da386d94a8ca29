// send_moves INTERVAL_MS X,Y [X,Y ...]: moves the pointer through the points
// with SendInput, one every INTERVAL_MS, as a mouse would: the moves reach
// raw input and hooks. Exit code 0 when every move was taken.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const DWORD interval = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  for (int i = 2; i < argc; ++i) {
    int x = 0;
    int y = 0;
    if (std::swscanf(argv[i], L"%d,%d", &x, &y) != 2) return 2;
    if (i > 2) Sleep(interval);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    input.mi.dx = static_cast<LONG>((x * 65535 + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((y * 65535 + height / 2) / (height - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    if (SendInput(1, &input, sizeof input) != 1) return 1;
  }
  return 0;
}
