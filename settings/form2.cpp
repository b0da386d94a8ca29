#include "settings/form2.h"

TForm2* Form2 = nullptr;

namespace {

forms::LabelStyle dialogText(HFONT font) { return {font, 0, true, GetSysColor(COLOR_BTNFACE), true}; }

}  // namespace

TForm2::TForm2()
    : forms::Form({L"Jostlebar設定", 0, 0, 405, 167, forms::BorderStyle::Dialog, false}),
      font_(forms::makeUiFont(12)),
      Label6("Label6", handle(), forms::boundsOf(366, 8, 0, 12), dialogText(font_.get())),
      Label10("Label10", handle(), forms::boundsOf(368, 48, 0, 12), dialogText(font_.get())),
      Label14("Label14", handle(), forms::boundsOf(368, 96, 0, 12), dialogText(font_.get())) {}
