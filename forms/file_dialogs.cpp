#include "forms/file_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include "forms/handles.h"

namespace forms {
namespace {

// Room for a path of the longest kind ("\\?\" and 32,767 characters).
constexpr DWORD kLongPathBuffer = 32768;

void freeTaskMemory(PIDLIST_ABSOLUTE pidl) noexcept { CoTaskMemFree(pidl); }
using UniquePidl = Unique<PIDLIST_ABSOLUTE, freeTaskMemory>;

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
  if (GetOpenFileNameW(&dialog) == FALSE) return std::nullopt;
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
