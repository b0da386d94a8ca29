// idle_baseline [PERIOD_MS]: the least a pointer-polling tray program can do
// while idle. It arms one periodic multimedia timer (default 100 ms) whose
// callback posts a message to a hidden message-only window; each message reads
// the pointer position once. It runs until it is killed. The idle benchmark
// runs it beside the launcher as the yardstick for the launcher's idle cost.
#include <windows.h>

#include <mmsystem.h>  // needs windows.h first

#include <cwchar>

namespace {

constexpr UINT kTickMessage = WM_APP + 1;
constexpr UINT kDefaultPeriodMs = 100;

HWND g_tickWindow = nullptr;
volatile LONG g_lastX = 0;  // keeps the pointer read from being optimised away
volatile LONG g_lastY = 0;

void CALLBACK onTimer(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) noexcept {
  PostMessageW(g_tickWindow, kTickMessage, 0, 0);
}

LRESULT CALLBACK tickProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == kTickMessage) {
    POINT cursor{};
    GetCursorPos(&cursor);
    g_lastX = cursor.x;
    g_lastY = cursor.y;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

UINT periodFrom(const wchar_t* commandLine) {
  if (commandLine == nullptr) return kDefaultPeriodMs;
  wchar_t* end = nullptr;
  const unsigned long value = std::wcstoul(commandLine, &end, 10);
  if (end == commandLine || value == 0 || value > 1000000) return kDefaultPeriodMs;
  return static_cast<UINT>(value);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  const UINT period = periodFrom(commandLine);

  WNDCLASSW wc{};
  wc.lpfnWndProc = tickProcedure;
  wc.hInstance = instance;
  wc.lpszClassName = L"JostlebarIdleBaseline";
  if (RegisterClassW(&wc) == 0) return 1;
  g_tickWindow = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (g_tickWindow == nullptr) return 1;

  const UINT event = timeSetEvent(period, period, onTimer, 0, TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  if (event == 0) return 1;

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  timeKillEvent(event);
  return 0;
}
