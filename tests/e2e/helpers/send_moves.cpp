// send_moves [--wait] INTERVAL_MS X,Y [X,Y ...]: moves the pointer through the
// points with SendInput, one every INTERVAL_MS (on a timetable, so that a
// slow move does not push the later ones), as a mouse would: the moves reach
// raw input and hooks. With --wait the first point is where the pointer rests:
// it moves there at once, prints "ready" and waits for a line on its input
// before the other moves, so that the caller chooses when they come (a
// program starting under Wine takes a moment that varies). Exit code 0 when
// every move was taken.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

double nowMs() {
  static LARGE_INTEGER frequency{};
  if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

bool waitForGo() {
  std::puts("ready");
  std::fflush(stdout);
  char line[16];
  return std::fgets(line, sizeof line, stdin) != nullptr;
}

bool moveTo(const wchar_t* point, int width, int height) {
  int x = 0;
  int y = 0;
  if (std::swscanf(point, L"%d,%d", &x, &y) != 2) return false;
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 over the primary screen.
  input.mi.dx = static_cast<LONG>((x * 65535 + width / 2) / (width - 1));
  input.mi.dy = static_cast<LONG>((y * 65535 + height / 2) / (height - 1));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  if (SendInput(1, &input, sizeof input) == 1) return true;
  std::fprintf(stderr, "SendInput refused the move to %ls: error %lu\n", point, GetLastError());
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  const bool wait = argc > 1 && std::wcscmp(argv[1], L"--wait") == 0;
  if (wait) ++first;
  if (argc < first + (wait ? 3 : 2)) return 2;
  const double interval = static_cast<double>(std::wcstoul(argv[first], nullptr, 10));
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  int next = first + 1;
  if (wait) {
    if (!moveTo(argv[next++], width, height)) return 1;
    if (!waitForGo()) return 2;
  }
  double start = 0;
  for (int i = next; i < argc; ++i) {
    const double early = start + (i - next) * interval - nowMs();
    if (i > next && early > 0) Sleep(static_cast<DWORD>(early + 0.5));
    if (!moveTo(argv[i], width, height)) return 1;
    // The timetable runs from the first move: under Wine a thread's first
    // move also connects it to the X server, which takes a while.
    if (i == next) start = nowMs();
  }
  return 0;
}
