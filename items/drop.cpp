// Files dropped on the launcher window: a free slot takes the file as its
// item; an occupied slot's item opens with the file.
#include <windows.h>

#include <shellapi.h>

#include "app/form1.h"
#include "app/texts.h"
#include "forms/message_box.h"
#include "forms/text.h"
#include "items/core/launch_rules.h"
#include "items/paths.h"

namespace texts = jostlebar::texts;

void TForm1::WMDropFiles(forms::DroppedFiles& files) {
  const unsigned count = files.count();
  if (count > 1) {
    forms::showMessage(texts::kDropOneFileOnly);
    return;  // nothing taken, nothing saved
  }
  const std::wstring dropped = count == 1 ? files.path(0) : std::wstring();
  if (!dropped.empty()) {
    const auto target = grid_.underPointer();
    if (target.control != nullptr && !target.item) {
      icoview();
    } else if (target.item) {
      jostlebar::LaunchItem& item = items[*target.item];
      if (item.path.empty()) {
        item.path = forms::toU16(dropped);
        item.workDir = jostlebar::folderPart(item.path);
        iniwri();
        icoview();
        return;  // the window stays open with the new icon
      }
      // Quoted, so that the file arrives as exactly one argument, blanks and
      // all, and its name cannot pass as options.
      const std::wstring parameter = forms::toWide(jostlebar::quoteArgument(forms::toU16(dropped)));
      ShellExecuteW(handle(), L"open", forms::toWide(item.path).c_str(), parameter.c_str(), programFolder().c_str(),
                    SW_SHOWDEFAULT);
      inilan();
      icoview();
    }
  }
  files.finish();
  iniwri();
}
