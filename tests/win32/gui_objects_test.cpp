// The GDI and USER object counter of the leak tests sees every object made
// and freed, of each kind: a guard that its way of counting still works.
#include "tests/win32/gui_objects.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

enum class Table { Gdi, Windows, Menus, Icons };

// What the counter reports for one kind of object; where menus and icons are
// not counted apart, the USER total.
long seen(const GuiObjects& n, Table table) {
  switch (table) {
    case Table::Gdi:
      return n.gdi;
    case Table::Windows:
      return n.windows;
    case Table::Menus:
      return n.byKind ? n.menus : n.user;
    case Table::Icons:
      return n.byKind ? n.icons : n.user;
  }
  return -1;
}

HWND newWindow() {
  return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

HANDLE newBitmap() {
  const HDC screen = GetDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 33, 33);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

void deleteObject(HANDLE h) { DeleteObject(static_cast<HGDIOBJ>(h)); }
void destroyIcon(HANDLE h) { DestroyIcon(static_cast<HICON>(h)); }

struct Kind {
  const char* name;
  Table table;
  std::function<HANDLE()> make;
  std::function<void(HANDLE)> free;
};

const Kind kKinds[] = {
    {"brush", Table::Gdi, [] { return HANDLE{CreateSolidBrush(RGB(1, 2, 3))}; }, deleteObject},
    {"bitmap", Table::Gdi, newBitmap, deleteObject},
    {"font", Table::Gdi, [] { return HANDLE{CreateFontW(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial")}; },
     deleteObject},
    {"memory DC", Table::Gdi, [] { return HANDLE{CreateCompatibleDC(nullptr)}; },
     [](HANDLE h) { DeleteDC(static_cast<HDC>(h)); }},
    {"region", Table::Gdi, [] { return HANDLE{CreateRectRgn(0, 0, 5, 5)}; }, deleteObject},
    {"window", Table::Windows, [] { return HANDLE{newWindow()}; },
     [](HANDLE h) { DestroyWindow(static_cast<HWND>(h)); }},
    {"menu", Table::Menus, [] { return HANDLE{CreatePopupMenu()}; },
     [](HANDLE h) { DestroyMenu(static_cast<HMENU>(h)); }},
    {"icon", Table::Icons, [] { return HANDLE{CopyIcon(LoadIconW(nullptr, IDI_APPLICATION))}; }, destroyIcon},
    {"cursor", Table::Icons, [] { return HANDLE{CopyCursor(LoadCursorW(nullptr, IDC_ARROW))}; }, destroyIcon},
};

TEST(GuiObjectCount, SeesEveryObjectMadeAndFreed) {
  constexpr long kMade = 40;
  // A window of this thread keeps the system's own helper windows alive.
  const HWND anchor = newWindow();
  for (const Kind& kind : kKinds) {
    // The first of a kind may fill the system's caches (a screen DC, a
    // shared icon's pictures).
    kind.free(kind.make());
    // Twice: the second time the table entries come back with a new
    // generation in their handles' high words.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(std::string(kind.name) + " pass " + std::to_string(pass));
      const GuiObjects before = countGuiObjects();
      std::vector<HANDLE> made;
      for (long i = 0; i < kMade; ++i) {
        made.push_back(kind.make());
        ASSERT_NE(made.back(), nullptr);
      }
      const GuiObjects during = countGuiObjects();
      for (HANDLE h : made) kind.free(h);
      const GuiObjects after = countGuiObjects();
      EXPECT_EQ(seen(during, kind.table) - seen(before, kind.table), kMade) << before << " -> " << during;
      EXPECT_EQ(after, before);
    }
  }
  DestroyWindow(anchor);
}

// Under Wine a window's DC comes from a cache and is no new object; taking
// the whole cache again shows each one still held as a new one.
TEST(GuiObjectCount, SeesWindowDcsNeverGivenBack) {
  constexpr long kHeld = 10;
  const HWND window = newWindow();
  fillSystemCaches();
  const GuiObjects before = countGuiObjects();
  if (!before.byKind) GTEST_SKIP() << "the system counts its own objects";
  std::vector<HDC> held;
  for (long i = 0; i < kHeld; ++i) held.push_back(GetDC(window));
  fillSystemCaches();
  const GuiObjects during = countGuiObjects();
  for (HDC dc : held) ReleaseDC(window, dc);
  DestroyWindow(window);
  EXPECT_EQ(during.gdiByType[OBJ_DC] - before.gdiByType[OBJ_DC], kHeld) << before << " -> " << during;
}

}  // namespace
