#pragma once

// How many GDI and USER objects this process holds, for leak tests.
//
// Windows answers GetGuiResources. Wine answers 0 there, so under Wine the
// handle tables are probed instead. Both tables are the process's own; a
// handle's low word picks the entry, and its high word is a generation that
// a zero high word matches whatever it is. So every low-word value can be
// asked what lives there, without knowing the full handles.

#include <windows.h>

#include <array>
#include <ostream>
#include <vector>

#include "tests/win32/pump.h"

struct GuiObjects {
  long gdi = 0;         // every GDI object: bitmaps, brushes, fonts, DCs, ...
  long user = 0;        // every USER object; under Wine, windows + menus + icons
  long windows = 0;     // top-level, child and message-only
  long menus = 0;       // counted under Wine only
  long icons = 0;       // icons and cursors; counted under Wine only
  bool byKind = false;  // whether menus, icons and GDI types were counted
  // Under Wine, the GDI objects by GetObjectType, OBJ_PEN (1) to OBJ_COLORSPACE.
  std::array<long, OBJ_COLORSPACE + 1> gdiByType{};

  bool operator==(const GuiObjects&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const GuiObjects& n) {
  static const char* const kTypes[] = {"",        "pen",     "brush",  "DC",     "meta DC",
                                       "palette", "font",    "bitmap", "region", "metafile",
                                       "mem DC",  "ext pen", "EMF DC", "EMF",    "colour space"};
  out << "gdi " << n.gdi;
  if (n.byKind) {
    const char* separator = " (";
    for (std::size_t type = 1; type < n.gdiByType.size(); ++type) {
      if (n.gdiByType[type] == 0) continue;
      out << separator << kTypes[type] << " " << n.gdiByType[type];
      separator = ", ";
    }
    out << ")";
  }
  out << ", user " << n.user << " (windows " << n.windows;
  if (n.byKind) out << ", menus " << n.menus << ", icons " << n.icons;
  return out << ")";
}

namespace gui_objects_detail {

// GDI: the low word is the table index itself.
inline void probeGdi(GuiObjects& n) {
  for (ULONG_PTR low = 1; low <= 0xFFFF; ++low) {
    const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(low));
    if (type == 0) continue;
    ++n.gdi;
    if (type < n.gdiByType.size()) ++n.gdiByType[type];
  }
}

// USER: entries sit at every second low word from 0x20 to 0xFFEF. An entry
// that another process made answers as no object of ours.
template <typename Live>
long probeUser(Live live) {
  long count = 0;
  for (ULONG_PTR low = 0x20; low <= 0xFFEF; low += 2) {
    if (live(reinterpret_cast<HANDLE>(low))) ++count;
  }
  return count;
}

inline bool isIcon(HANDLE h) {
  ICONINFO info{};
  if (!GetIconInfo(static_cast<HICON>(h), &info)) return false;
  // The answer holds copies of the pictures: freed, or the probe would leak.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return true;
}

inline bool isMenu(HANDLE h) { return IsMenu(static_cast<HMENU>(h)) != FALSE; }

inline bool ours(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid == GetCurrentProcessId();
}

inline BOOL CALLBACK countOne(HWND, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  return TRUE;
}

// A window of ours with all its descendants.
inline void countTree(HWND window, long& count) {
  ++count;
  EnumChildWindows(window, countOne, reinterpret_cast<LPARAM>(&count));
}

inline BOOL CALLBACK countTopLevel(HWND window, LPARAM count) {
  if (ours(window)) countTree(window, *reinterpret_cast<long*>(count));
  return TRUE;
}

inline long countWindows() {
  long count = 0;
  EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&count));
  // Message-only windows are no top-level windows of the desktop.
  for (HWND w = nullptr; (w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) != nullptr;) {
    if (ours(w)) countTree(w, count);
  }
  return count;
}

}  // namespace gui_objects_detail

inline GuiObjects countGuiObjects() {
  namespace d = gui_objects_detail;
  GuiObjects n;
  n.windows = d::countWindows();
  const HANDLE self = GetCurrentProcess();
  n.gdi = static_cast<long>(GetGuiResources(self, GR_GDIOBJECTS));
  n.user = static_cast<long>(GetGuiResources(self, GR_USEROBJECTS));
  if (n.gdi != 0 && n.user != 0) return n;
  n.byKind = true;
  // Icons first: their probe makes and frees bitmaps, which must be gone
  // before the GDI table is read.
  n.icons = d::probeUser(d::isIcon);
  n.menus = d::probeUser(d::isMenu);
  n.gdi = 0;
  d::probeGdi(n);
  n.user = n.windows + n.menus + n.icons;
  return n;
}

// Fills the caches of the system that grow on first use and never shrink, so
// that what they hold does not pass for a leak; called before each count.
//  - A brush for each system colour, made the first time it is asked for.
//  - Wine's cache of DCs for windows (a DC and a region each): a window that
//    finds none free that was last its own gets a new one, until there are
//    64, so the number grows with the windows painted, in no set order.
//    Taking 64 at once fills it; taking them again before a later count also
//    shows every DC that was taken and never given back, as a new one.
inline void fillSystemCaches() {
  for (int colour = 0; colour <= COLOR_MENUBAR; ++colour) GetSysColorBrush(colour);
  constexpr int kDcCache = 64;
  std::vector<HWND> windows;
  std::vector<HDC> dcs;
  for (int i = 0; i < kDcCache; ++i) {
    windows.push_back(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    dcs.push_back(GetDC(windows.back()));
  }
  for (int i = 0; i < kDcCache; ++i) {
    ReleaseDC(windows[i], dcs[i]);
    DestroyWindow(windows[i]);
  }
}

// The counts once whatever is still to be done is done and the caches above
// are filled.
inline GuiObjects settledGuiObjects() {
  pumpFor(100);
  fillSystemCaches();
  return countGuiObjects();
}
