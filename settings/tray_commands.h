#pragma once

#include <string>

#include "forms/popup_menu.h"
#include "forms/shift_state.h"
#include "settings/core/shake_settings.h"
#include "settings/form2.h"
#include "settings/settings_host.h"

// The tray menu's commands: the pop-up switch, the settings dialog, the
// version box, the help page. The menu also opens on a right click beside
// the launcher's slots.
class TrayCommands {
 public:
  // `versionText`: what the version box says; `programFolder`: where the
  // help page is, ending in "\".
  TrayCommands(jostlebar::ShakeSettings& settings, SettingsHost& launcher, TForm2& dialog, forms::PopupMenu& menu,
               std::wstring version, std::wstring programFolder)
      : settings_(settings),
        launcher_(launcher),
        dialog_(dialog),
        menu_(menu),
        version_(std::move(version)),
        programFolder_(std::move(programFolder)) {}

  // "表示を無効にする" (its check mark shows the switch): no pop-ups until
  // chosen again; the launcher goes away.
  void togglePopUp();
  // "設定": the dialog shows the settings in force, the launcher goes away.
  void openSettings();
  // "バージョン".
  void showVersion();
  // "ヘルプ": the help page beside the program.
  void openHelp();
  // A right click beside the slots opens the menu at the pointer.
  void backgroundMouseDown(forms::MouseButton button);

 private:
  jostlebar::ShakeSettings& settings_;
  SettingsHost& launcher_;
  TForm2& dialog_;
  forms::PopupMenu& menu_;
  std::wstring version_;
  std::wstring programFolder_;
};
