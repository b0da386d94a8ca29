// controls_baseline: what any tray program with the launcher's kind of windows
// must load, and nothing of the launcher's own work. One hidden window holding
// a label (static), an edit box and a track bar, a tooltip for the track bar,
// the launcher's four faces of "ＭＳ Ｐゴシック" each measuring a line of text
// (as the launcher's labels do when they size themselves), the common
// controls initialised as the launcher does, and one tray icon. It is built
// with the launcher's manifest (controls_baseline.rc) and ends when its window
// is asked to close (close_window.exe). The start-up benchmark runs it beside
// the launcher as the second yardstick for memory.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "bench/wine/baseline_tray.h"

#include <iterator>

namespace {

constexpr wchar_t kTitle[] = L"JostlebarControlsBaseline";
constexpr wchar_t kSample[] = L"ポーリング間隔 10ms 500dpi";

struct Face {
  int height;
  bool bold;
  bool italic;
};
// The launcher's faces: items and dialogs, the slider ends, the status line,
// the settings banner.
constexpr Face kFaces[] = {{12, false, false}, {15, false, false}, {16, true, false}, {19, true, true}};

HFONT makeFont(const Face& face) {
  return CreateFontW(-face.height, 0, 0, 0, face.bold ? FW_BOLD : FW_NORMAL, face.italic ? TRUE : FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
}

HWND child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, int top,
           HFONT font) {
  HWND window = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 8, top, 200, 24, parent,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window != nullptr && font != nullptr) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

bool addTip(HWND owner, HWND control) {
  HWND tip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (tip == nullptr) return false;
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = const_cast<wchar_t*>(kSample);
  return SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  if (!InitCommonControlsEx(&init)) return 1;

  HWND window = baseline::makeWindow(instance, kTitle, 220, 120);
  if (window == nullptr) return 1;

  HFONT fonts[std::size(kFaces)];
  HDC dc = GetDC(window);
  for (std::size_t i = 0; i < std::size(kFaces); ++i) {
    fonts[i] = makeFont(kFaces[i]);
    const HGDIOBJ previous = SelectObject(dc, fonts[i]);
    SIZE size{};
    GetTextExtentPoint32W(dc, kSample, static_cast<int>(std::size(kSample) - 1), &size);
    SelectObject(dc, previous);
  }
  ReleaseDC(window, dc);

  if (child(window, L"STATIC", kSample, SS_LEFT, 0, 0, fonts[0]) == nullptr) return 1;
  if (child(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 30, fonts[0]) == nullptr) return 1;
  HWND slider = child(window, TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS, 0, 60, nullptr);
  if (slider == nullptr || !addTip(window, slider)) return 1;

  NOTIFYICONDATAW data = baseline::iconData(window);
  data.uFlags = NIF_ICON | NIF_MESSAGE;
  data.uCallbackMessage = baseline::kCallback;
  data.hIcon = static_cast<HICON>(LoadImageW(instance, L"TRAYICON", IMAGE_ICON, 32, 32, 0));
  if (data.hIcon == nullptr || !Shell_NotifyIconW(NIM_ADD, &data)) return 1;

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  for (HFONT font : fonts) DeleteObject(font);
  return 0;
}
