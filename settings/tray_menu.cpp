// The tray menu's commands: pop-up switch, settings, version, help, exit.
#include <windows.h>

#include <shellapi.h>

#include "app/form1.h"
#include "app/texts.h"
#include "app/version.h"
#include "forms/message_box.h"
#include "items/paths.h"
#include "settings/form2.h"

namespace texts = jostlebar::texts;

void TForm1::N7Click() {
  N7.setChecked(!N7.checked());
  if (N7.checked()) hide();
}

void TForm1::openSettings() {
  Form2->showInterval(Timer2.interval());
  inilan();
  Form2->show();
}

void TForm1::N10Click() { forms::showMessage(std::wstring(texts::kVersionPrefix) + jostlebar::kVersionText); }

void TForm1::Help1Click() {
  hide();
  // The full path, so that the program's own page opens whatever folder the
  // program was started from.
  const std::wstring folder = programFolder();
  const std::wstring page = folder + texts::kHelpFile;
  ShellExecuteW(handle(), L"open", page.c_str(), L"", folder.c_str(), SW_SHOWDEFAULT);
}
