// The slots: which item each shows, its tooltip and its picture; paging with
// the scroll bar and the mouse wheel.
#include "app/form1.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "forms/exception.h"
#include "forms/text.h"

namespace {

// The icon a slot shows for a path, or none.
forms::UniqueIcon iconFor(const std::u16string& path) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  const std::wstring wide = forms::toWide(path);
  if (jostlebar::isProgramPath(path)) {
    HICON icon = ExtractIconW(module, wide.c_str(), 0);
    // 1 means "not a file with icons".
    if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;
    return forms::UniqueIcon(icon);
  }
  if (!PathExists(wide)) return {};
  // The call may write the path of the program that owns the icon back into
  // the buffer, so it gets room for any path.
  std::vector<wchar_t> buffer(std::max<std::size_t>(wide.size() + 1, MAX_PATH + 1), L'\0');
  std::copy(wide.begin(), wide.end(), buffer.begin());
  WORD index = 0;
  return forms::UniqueIcon(ExtractAssociatedIconW(module, buffer.data(), &index));
}

}  // namespace

bool PathExists(const std::wstring& path) {
  return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// One screen-compatible drawing surface for the 12 glyphs of a redraw.
class GlyphCanvas {
 public:
  GlyphCanvas() : screen_(GetDC(nullptr)), canvas_(CreateCompatibleDC(screen_)) {
    if (!canvas_) throw forms::Exception(L"Out of system resources");
  }
  ~GlyphCanvas() { ReleaseDC(nullptr, screen_); }
  GlyphCanvas(const GlyphCanvas&) = delete;
  GlyphCanvas& operator=(const GlyphCanvas&) = delete;

  // The icon at the top left of a bitmap one pixel larger than an icon each
  // way, over `background`, with the flat ellipse along the top edge. The
  // previous glyph's bitmap is painted over when it has the right size.
  forms::UniqueBitmap draw(forms::UniqueBitmap glyph, HICON icon, HBRUSH background) {
    const int w = GetSystemMetrics(SM_CXICON);
    const int h = GetSystemMetrics(SM_CYICON);
    BITMAP info{};
    if (!glyph || GetObjectW(glyph.get(), sizeof info, &info) == 0 || info.bmWidth != w + 1 || info.bmHeight != h + 1) {
      glyph.reset(CreateCompatibleBitmap(screen_, w + 1, h + 1));
    }
    if (!glyph) throw forms::Exception(L"Out of system resources");
    forms::Selected selected(canvas_.get(), glyph.get());
    const RECT all{0, 0, w + 1, h + 1};
    FillRect(canvas_.get(), &all, background);
    if (icon != nullptr) DrawIconEx(canvas_.get(), 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
    forms::Selected brush(canvas_.get(), GetSysColorBrush(COLOR_BTNFACE));
    forms::Selected pen(canvas_.get(), GetStockObject(BLACK_PEN));
    Ellipse(canvas_.get(), h, 0, 1, 1);
    return glyph;
  }

 private:
  HDC screen_;
  forms::UniqueDc canvas_;
};

void TForm1::icoview() {
  const int base = jostlebar::baseIndex(ScrollBar1.position());
  const auto item = [&](int slot) -> const jostlebar::LaunchItem& {
    return items[static_cast<std::size_t>(base + slot - 1)];
  };
  for (int slot = 1; slot <= jostlebar::kSlotCount; ++slot) BitBtn(slot).setHint(forms::toWide(item(slot).path));
  std::array<forms::UniqueBitmap, jostlebar::kSlotCount> glyphs;
  for (int slot = 1; slot <= jostlebar::kSlotCount; ++slot) {
    glyphs[static_cast<std::size_t>(slot - 1)] = BitBtn(slot).takeGlyph();
  }
  try {
    GlyphCanvas canvas;
    for (int slot = 1; slot <= jostlebar::kSlotCount; ++slot) {
      const forms::UniqueIcon icon = iconFor(item(slot).path);
      // A glyph's first picture is drawn on white, every later one on the
      // button face; both are transparent on the button.
      bool& painted = glyphPainted_[static_cast<std::size_t>(slot - 1)];
      HBRUSH background = painted ? GetSysColorBrush(COLOR_BTNFACE) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      BitBtn(slot).setGlyph(canvas.draw(std::move(glyphs[static_cast<std::size_t>(slot - 1)]), icon.get(), background));
      painted = true;
    }
  } catch (...) {
    // The slots not reached stay blank on screen too.
    for (int slot = 1; slot <= jostlebar::kSlotCount; ++slot) InvalidateRect(BitBtn(slot).handle(), nullptr, FALSE);
    throw;
  }
}

void TForm1::FormShow() { icoview(); }

void TForm1::ScrollBar1Change() { icoview(); }

void TForm1::wheelStep(int rows) {
  if (wheelLock_) return;
  Panel1.setFocus();
  ScrollBar1.setPosition(ScrollBar1.position() + rows);
  icoview();
  wheelLock_ = true;
}

void TForm1::FormMouseWheelUp() { wheelStep(-1); }

void TForm1::FormMouseWheelDown() { wheelStep(+1); }
