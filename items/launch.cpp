// Opening a slot's item with a click.
#include <windows.h>

#include <shellapi.h>

#include "app/form1.h"
#include "app/texts.h"
#include "forms/message_box.h"
#include "forms/text.h"
#include "items/paths.h"

namespace texts = jostlebar::texts;

void TForm1::BitBtn1Click() {
  std::wstring workDir = programFolder();
  const auto target = grid_.underPointer();
  if (!target.item) return;
  const std::size_t i = *target.item;
  if (items[i].path.empty()) return;  // a free slot: nothing at all

  const std::wstring path = forms::toWide(items[i].path);
  if (!PathExists(path)) {
    hide();
    forms::messageDlg(path + texts::kNoSuchFileOrFolder, forms::DialogType::Warning, forms::DialogButtons::Ok);
    icoview();
    return;
  }
  inilan();
  const std::wstring itemDir = forms::toWide(items[i].workDir);
  if (!itemDir.empty()) workDir = itemDir;
  if (!itemDir.empty() && !FolderExists(itemDir)) {
    workDir = programFolder();
    const auto answer = forms::messageDlg(texts::kFolderBefore + itemDir + texts::kFolderGoneRemoveSetting,
                                          forms::DialogType::Warning, forms::DialogButtons::YesNo);
    if (answer == forms::ModalResult::Yes) {
      items[i].workDir.clear();
      iniwri();  // a failed save ends the click here, unopened
    }
  }
  ShellExecuteW(handle(), L"open", path.c_str(), L"", workDir.c_str(), SW_SHOWDEFAULT);
  icoview();
}
