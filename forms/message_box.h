#pragma once

#include <windows.h>

#include <string>

namespace forms {

enum class DialogType { Warning };
enum class DialogButtons { Ok, YesNo };
enum class ModalResult { Ok, Yes, No };

// The message dialog: caption and icon by type ("警告" with the warning
// icon), buttons "OK" or "はい(&Y)" and "いいえ(&N)" whatever the system's
// language. Owned by the application's window and on top of the forms;
// while it is up, every other window of the program is disabled. Returns the
// button pressed; a box closed without a button counts as OK or as No.
ModalResult messageDlg(const std::wstring& text, DialogType type, DialogButtons buttons) noexcept;

// The plain message box: the application's title as caption, one "OK", no
// icon.
void showMessage(const std::wstring& text) noexcept;

// The hook that gives a box our labels is installed and removed through this
// pair, so that tests can count the thread's hooks.
struct BoxHookCalls {
  HHOOK(WINAPI* install)(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread) = &SetWindowsHookExW;
  BOOL(WINAPI* remove)(HHOOK hook) = &UnhookWindowsHookEx;
};
inline BoxHookCalls boxHookCalls;

}  // namespace forms
