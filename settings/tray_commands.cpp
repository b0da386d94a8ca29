/*
 * Turns tray menu choices and right clicks into calls on the settings, the launcher and the
 * dialog. It keeps only references to these, so they must outlive it.
 */
#include "settings/tray_commands.h"

#include <windows.h>

#include <shellapi.h>

#include "forms/message_box.h"
#include "settings/texts.h"

void TrayCommands::togglePopUp() {
  settings_.popUpOff = !settings_.popUpOff;
  if (settings_.popUpOff) launcher_.hideLauncher();
}

void TrayCommands::openSettings() {
  // Filled before the dialog shows, so that values left from its last use are not seen.
  dialog_.showSettings();
  launcher_.putLauncherAway();
  dialog_.show();
}

void TrayCommands::showVersion() { forms::showMessage(jostlebar::texts::kVersionPrefix + version_); }

void TrayCommands::openHelp() {
  launcher_.hideLauncher();
  // The full path, so that the program's own page opens whatever folder the
  // program was started from.
  const std::wstring page = programFolder_ + jostlebar::texts::kHelpFile;
  ShellExecuteW(launcher_.launcherHandle(), L"open", page.c_str(), L"", programFolder_.c_str(), SW_SHOWDEFAULT);
}

void TrayCommands::backgroundMouseDown(forms::MouseButton button) {
  if (button != forms::MouseButton::Right) return;
  POINT at{};
  // Gives screen coordinates, so the launcher's own position does not come into it.
  GetCursorPos(&at);
  menu_.popup(at.x, at.y);
}
