// jostlebar-trace: records where the pointer is, at a fixed period, as
// "t_ms,x,y" lines for shake-replay, until Ctrl+C, the console closing or
// --seconds ends it.
#include <windows.h>

#include <mmsystem.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
// Written out this often, so that a killed run loses at most this much.
constexpr long long kFlushEveryMs = 100;

HANDLE g_stop = nullptr;
HANDLE g_finished = nullptr;

BOOL WINAPI onConsoleEvent(DWORD) {
  SetEvent(g_stop);
  // The system ends the process as soon as this returns after a close or
  // log-off: wait until the file is complete.
  WaitForSingleObject(g_finished, 5000);
  return TRUE;
}

int usage(const wchar_t* message) {
  std::fwprintf(stderr,
                L"jostlebar-trace: %ls\n"
                L"usage: jostlebar-trace [--period MS] [--seconds N] trace.csv\n"
                L"  --period MS   one sample every MS milliseconds, 1 to 1000 (10)\n"
                L"  --seconds N   stop after N seconds (otherwise Ctrl+C stops)\n",
                message);
  return kExitUsage;
}

bool wholeNumber(const wchar_t* text, long low, long high, long& value) {
  wchar_t* end = nullptr;
  errno = 0;
  value = std::wcstol(text, &end, 10);
  return *text != L'\0' && *end == L'\0' && errno == 0 && value >= low && value <= high;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  long period = 10;
  long seconds = 0;
  const wchar_t* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (option == L"--period" || option == L"--seconds") {
      if (i + 1 >= argc) return usage((option + L" needs a value").c_str());
      const bool good = option == L"--period" ? wholeNumber(argv[++i], 1, 1000, period)
                                              : wholeNumber(argv[++i], 1, 7 * 24 * 3600, seconds);
      if (!good) return usage((option + L": not a whole number in range: " + argv[i]).c_str());
    } else if (option.starts_with(L"-") || path != nullptr) {
      return usage((L"unexpected argument: " + option).c_str());
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr) return usage(L"no output file given");

  FILE* out = _wfopen(path, L"wb");
  if (out == nullptr) {
    std::fwprintf(stderr, L"jostlebar-trace: cannot write %ls\n", path);
    return kExitFailure;
  }
  // Written only when flushed, so that a killed run leaves whole lines.
  std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
  std::fputs("t_ms,x,y\n", out);
  std::fflush(out);

  g_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  g_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE tick = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);

  // The first call loads the display driver, which can take a second or
  // more: done before the clock starts, so the samples come evenly from 0.
  POINT warmUp{};
  GetCursorPos(&warmUp);

  // The multimedia timer keeps the period to about a millisecond, where a
  // plain Sleep would round it to the system's 15.6 ms clock.
  TIMECAPS caps{};
  const UINT resolution = timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR ? caps.wPeriodMin : 1;
  timeBeginPeriod(resolution);
  const MMRESULT timer = timeSetEvent(static_cast<UINT>(period), resolution,
                                      reinterpret_cast<LPTIMECALLBACK>(reinterpret_cast<DWORD_PTR>(tick)), 0,
                                      TIME_PERIODIC | TIME_CALLBACK_EVENT_SET);
  if (timer == 0) {
    std::fwprintf(stderr, L"jostlebar-trace: the multimedia timer cannot be armed\n");
    timeEndPeriod(resolution);
    std::fclose(out);
    return kExitFailure;
  }
  std::fwprintf(stderr, L"jostlebar-trace: recording the pointer every %ld ms into %ls; Ctrl+C stops\n", period, path);

  LARGE_INTEGER frequency{};
  LARGE_INTEGER start{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const long long limitMs = seconds * 1000LL;
  long long flushedAt = 0;
  long long lastMs = -1;
  long samples = 0;
  const HANDLE waits[] = {g_stop, tick};
  // The first sample is taken at once, the others on the timer's ticks.
  for (bool first = true;; first = false) {
    if (!first && WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const long long ms = (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
    if (limitMs > 0 && ms >= limitMs) break;
    POINT pointer{};
    // No position while another desktop has the input (a locked screen):
    // nothing to record. A tick that comes in the same millisecond as the
    // last adds nothing either.
    if (ms == lastMs || !GetCursorPos(&pointer)) continue;
    std::fprintf(out, "%lld,%ld,%ld\n", ms, pointer.x, pointer.y);
    lastMs = ms;
    ++samples;
    if (ms - flushedAt >= kFlushEveryMs) {
      std::fflush(out);
      flushedAt = ms;
    }
  }

  timeKillEvent(timer);
  timeEndPeriod(resolution);
  const bool written = std::fflush(out) == 0 && std::ferror(out) == 0;
  std::fclose(out);
  std::fwprintf(stderr, L"jostlebar-trace: %ld samples\n", samples);
  SetEvent(g_finished);
  return written ? 0 : kExitFailure;
}
