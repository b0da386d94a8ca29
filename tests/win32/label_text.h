#pragma once

#include <windows.h>

#include "forms/label.h"

// The size of a label's caption in the label's own font.
inline SIZE textExtent(const forms::Label& label) {
  HDC dc = GetDC(label.handle());
  HGDIOBJ before = SelectObject(dc, label.font());
  SIZE size{};
  GetTextExtentPoint32W(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &size);
  SelectObject(dc, before);
  ReleaseDC(label.handle(), dc);
  return size;
}
