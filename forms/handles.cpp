#include "forms/handles.h"

namespace forms {

UniqueFont makeUiFont(int height, bool bold, bool italic) {
  return UniqueFont(CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                                SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック"));
}

}  // namespace forms
