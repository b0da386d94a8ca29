// recorder [ARGS...]: a program for the launcher to start. Appends one line
// to recorder.log beside itself and ends at once:
//   {"cwd": "...", "args": ["...", ...], "command_line": "..."}
// with the working directory it was started in, its arguments as
// CommandLineToArgvW splits them (without the program name) and the command
// line as it was given. A windows-subsystem program that opens no window, so
// that starting it shows nothing.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "tests/e2e/helpers/json_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring cwd(size, L'\0');
  cwd.resize(GetCurrentDirectoryW(size, cwd.data()));

  // Split from the raw line rather than taken from wmain's argv, so that
  // what counts is the system's splitting, not the C runtime's.
  const wchar_t* commandLine = GetCommandLineW();
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(commandLine, &count);
  std::vector<std::wstring> args;
  if (argv != nullptr) {
    for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
    LocalFree(argv);
  }

  const std::string fields = "\"cwd\": " + jsonString(cwd) + ", \"args\": " + jsonArray(args) +
                             ", \"command_line\": " + jsonString(commandLine);
  return appendJsonLine(besideSelf(L"recorder.log"), fields) ? 0 : 1;
}
