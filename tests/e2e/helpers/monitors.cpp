// monitors: prints one line per monitor the system reports, as
// "left top right bottom" of the monitor's rectangle, the primary first.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/helpers/write_line.h"

namespace {

BOOL CALLBACK collect(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto& lines = *reinterpret_cast<std::vector<std::wstring>*>(data);
  const RECT& r = info.rcMonitor;
  std::wstring line = std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " + std::to_wstring(r.right) + L" " +
                      std::to_wstring(r.bottom);
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    lines.insert(lines.begin(), line);
  } else {
    lines.push_back(line);
  }
  return TRUE;
}

}  // namespace

int wmain() {
  std::vector<std::wstring> lines;
  if (!EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&lines))) return 1;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  for (const auto& line : lines) writeLine(out, line);
  return lines.empty() ? 1 : 0;
}
