// shell_restart [delete|announce]: acts as a shell that restarts. "delete"
// takes the launcher's tray icon away, as a dying taskbar loses it; "announce"
// broadcasts "TaskbarCreated", as a new taskbar does. Exit code 0 on success.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "app/texts.h"
#include "components/task_tray.h"
#include "forms/messages.h"
#include "forms/names.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring step = argv[1];
  if (step == L"announce") {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, forms::messages::taskbarCreated(), 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
  }
  if (step != L"delete") return 2;
  HWND launcher = FindWindowW(forms::names::kFormClass, jostlebar::texts::kLauncherTitle);
  if (launcher == nullptr) return 1;
  HWND notify = FindWindowExW(launcher, nullptr, components::TNotifyWindow::kClassName, nullptr);
  if (notify == nullptr) return 1;
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = notify;
  data.uID = 1;
  return Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 1;
}
