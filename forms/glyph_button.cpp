#include "forms/glyph_button.h"

namespace forms {

GlyphButton::GlyphButton(std::string name, HWND parent, RECT bounds, Tooltip& tooltip)
    : Control(std::move(name), parent, bounds, WS_TABSTOP), tooltip_(tooltip) {}

void GlyphButton::setGlyph(UniqueBitmap glyph) noexcept {
  glyph_ = std::move(glyph);
  InvalidateRect(handle(), nullptr, FALSE);
}

void GlyphButton::setHint(std::wstring hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  tooltip_.setHint(handle(), hint_);
}

void GlyphButton::paint(HDC dc) {
  RECT r{};
  GetClientRect(handle(), &r);
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down_ ? DFCS_PUSHED : 0));
  if (glyph_) {
    BITMAP info{};
    GetObjectW(glyph_.get(), sizeof info, &info);
    UniqueDc memory(CreateCompatibleDC(dc));
    Selected bitmap(memory.get(), glyph_.get());
    const COLORREF transparent = GetPixel(memory.get(), 0, info.bmHeight - 1);
    const int shift = down_ ? 1 : 0;
    const int x = (r.right - info.bmWidth) / 2 + shift;
    const int y = (r.bottom - info.bmHeight) / 2 + shift;
    TransparentBlt(dc, x, y, info.bmWidth, info.bmHeight, memory.get(), 0, 0, info.bmWidth, info.bmHeight, transparent);
  }
  if (focused()) {
    RECT focus = r;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(dc, &focus);
  }
}

LRESULT GlyphButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(handle(), nullptr, FALSE);
      break;
    case WM_LBUTTONDOWN:
      down_ = true;
      InvalidateRect(handle(), nullptr, FALSE);
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (down_) {
        down_ = false;
        InvalidateRect(handle(), nullptr, FALSE);
      }
      break;
    case WM_GETDLGCODE:
      return DLGC_BUTTON;
    case WM_KEYUP:
      if (wParam == VK_SPACE) click();
      return 0;
    default:
      break;
  }
  return Control::handleMessage(message, wParam, lParam);
}

}  // namespace forms
