#include "forms/file_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cwchar>

#include "forms/handles.h"

namespace forms {
namespace {

// Room for a path of the longest kind ("\\?\" and 32,767 characters).
constexpr DWORD kLongPathBuffer = 32768;

void freeTaskMemory(PIDLIST_ABSOLUTE pidl) noexcept { ILFree(pidl); }
using UniquePidl = Unique<PIDLIST_ABSOLUTE, freeTaskMemory>;

using GetOpenFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

// comdlg32 brings the print spooler and its libraries along; loaded only when
// a file is to be chosen, they stay out of the waiting program. By full path
// from the system folder, so no DLL of that name elsewhere can stand in.
GetOpenFileNameFunction getOpenFileName() {
  static const GetOpenFileNameFunction function = [] {
    wchar_t path[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 14 >= MAX_PATH) return GetOpenFileNameFunction{};
    wcscat(path, L"\\comdlg32.dll");
    HMODULE module = LoadLibraryW(path);  // kept for the rest of the run
    if (module == nullptr) return GetOpenFileNameFunction{};
    return reinterpret_cast<GetOpenFileNameFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetOpenFileNameW")));
  }();
  return function;
}

}  // namespace

std::wstring fileDialogFilter(std::wstring_view filter) {
  std::wstring result;
  if (filter.find(L'|') == std::wstring_view::npos) {
    result.append(filter).append(1, L'\0').append(filter);
  } else {
    result.assign(filter);
    for (wchar_t& c : result) {
      if (c == L'|') c = L'\0';
    }
  }
  result.append(2, L'\0');
  return result;
}

std::optional<std::wstring> openFileDialog(HWND owner, std::wstring_view filter) {
  const std::wstring filters = fileDialogFilter(filter);
  std::wstring path(kLongPathBuffer, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kLongPathBuffer;
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  const GetOpenFileNameFunction show = getOpenFileName();
  if (show == nullptr || show(&dialog) == FALSE) return std::nullopt;
  path.resize(path.find(L'\0'));
  return path;
}

std::optional<std::wstring> selectFolder(HWND owner, const std::wstring& caption) {
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  browse.pszDisplayName = displayName;
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NONEWFOLDERBUTTON;
  const UniquePidl chosen(SHBrowseForFolderW(&browse));
  if (!chosen) return std::nullopt;
  wchar_t path[MAX_PATH] = {};
  if (SHGetPathFromIDListW(chosen.get(), path) == FALSE) return std::nullopt;
  return std::wstring(path);
}

}  // namespace forms
