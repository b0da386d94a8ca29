#include <gtest/gtest.h>

#include "forms/exception.h"

namespace {

struct FullStopCase {
  const wchar_t* message;
  const wchar_t* shown;
};

TEST(ErrorBox, AddsAFullStopUnlessTheMessageEndsInOneOrBelowIt) {
  const FullStopCase cases[] = {
      {L"No timer available", L"No timer available."},
      {L"Done.", L"Done."},
      {L"Really!", L"Really!"},  // '!' sorts before '.'
      {L"Trailing space ", L"Trailing space "},
      {L"C:\\a.ini に書き込めません", L"C:\\a.ini に書き込めません\x3002"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forms::withFullStop(c.message), c.shown) << c.message;
  }
}

}  // namespace

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/file_dialogs.h"
#include "forms/window.h"
#include "tests/win32/modal_answers.h"
#include "tests/win32/pump.h"

namespace {

TEST(FileDialogFilter, PairsEndInNulsAndALonePatternDescribesItself) {
  struct Case {
    std::wstring filter;
    std::wstring expected;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {L"*.exe", L"*.exe\0*.exe\0\0"s},
      {L"Programs|*.exe", L"Programs\0*.exe\0\0"s},
      {L"Programs|*.exe|All|*.*", L"Programs\0*.exe\0All\0*.*\0\0"s},
      {L"プログラム|*.exe;*.com", L"プログラム\0*.exe;*.com\0\0"s},
  };
  for (const Case& c : cases) EXPECT_EQ(forms::fileDialogFilter(c.filter), c.expected);
}

BOOL CALLBACK findText(HWND hwnd, LPARAM wanted) {
  auto* search = reinterpret_cast<std::pair<std::wstring, bool>*>(wanted);
  if (forms::windowText(hwnd) == search->first) search->second = true;
  return TRUE;
}

bool showsText(HWND dialog, const std::wstring& text) {
  std::pair<std::wstring, bool> search{text, false};
  EnumChildWindows(dialog, &findText, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

std::wstring windowsFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetWindowsDirectoryW(buffer, MAX_PATH);
  return buffer;
}

constexpr int kFileTypeList = 0x470;  // cmb1
constexpr int kFileName = 0x47C;      // cmb13

TEST(OpenFileDialog, ReturnsTheConfirmedFileAndListsTheOneFilter) {
  const std::wstring notepad = windowsFolder() + L"\\notepad.exe";
  std::wstring listed;
  LRESULT filters = 0;
  const ModalAnswers answer([&](HWND dialog) {
    filters = SendDlgItemMessageW(dialog, kFileTypeList, CB_GETCOUNT, 0, 0);
    wchar_t first[64] = {};
    SendDlgItemMessageW(dialog, kFileTypeList, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    listed = first;
    SetDlgItemTextW(dialog, kFileName, notepad.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  const std::optional<std::wstring> chosen = forms::openFileDialog(nullptr, L"*.exe");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(_wcsicmp(chosen->c_str(), notepad.c_str()), 0);
  EXPECT_EQ(filters, 1);
  EXPECT_EQ(listed, L"*.exe");
}

TEST(OpenFileDialog, CancelReturnsNothing) {
  const ModalAnswers answer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(forms::openFileDialog(nullptr, L"*.exe").has_value());
}

TEST(SelectFolder, ReturnsTheChosenFolderWithABackslashOnlyOnADrive) {
  struct Case {
    std::wstring select;
    std::wstring returned;
  };
  const Case cases[] = {{windowsFolder(), windowsFolder()}, {L"C:\\", L"C:\\"}};
  for (const Case& c : cases) {
    bool captionShown = false;
    const ModalAnswers answer([&](HWND dialog) {
      captionShown = showsText(dialog, L"ディレクトリの選択");
      SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(c.select.c_str()));
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const std::optional<std::wstring> chosen = forms::selectFolder(nullptr, L"ディレクトリの選択");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(_wcsicmp(chosen->c_str(), c.returned.c_str()), 0);
    EXPECT_TRUE(captionShown);
  }
}

TEST(SelectFolder, CancelReturnsNothing) {
  const ModalAnswers answer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(forms::selectFolder(nullptr, L"ディレクトリの選択").has_value());
}

// Folders made under the temporary folder for one test and taken away after
// it: one of `name`, and below it folders of 40 characters, each short
// enough for the shell to list what it holds, then one whose path is
// `length` characters long.
class TempFolders {
 public:
  explicit TempFolders(const std::wstring& name, std::size_t length = 0) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    made_.push_back(std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId()));
    while (length > 0 && made_.back().size() + 41 < 240) below(40, L'\x3042');
    if (made_.back().size() + 1 < length) below(length - made_.back().size() - 1, L'x');
    for (const std::wstring& folder : made_) CreateDirectoryW(longForm(folder).c_str(), nullptr);
  }
  ~TempFolders() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) RemoveDirectoryW(longForm(*it).c_str());
  }
  TempFolders(const TempFolders&) = delete;
  TempFolders& operator=(const TempFolders&) = delete;

  [[nodiscard]] const std::wstring& deepest() const noexcept { return made_.back(); }
  [[nodiscard]] const std::wstring& aboveDeepest() const noexcept { return made_.at(made_.size() - 2); }
  [[nodiscard]] bool made() const { return GetFileAttributesW(longForm(deepest()).c_str()) != INVALID_FILE_ATTRIBUTES; }

 private:
  // Japanese names, but the long last one in Latin letters: Wine keeps only
  // 255 bytes of a name in the shell's item.
  void below(std::size_t nameLength, wchar_t letter) {
    const std::wstring number = std::to_wstring(made_.size());
    made_.push_back(made_.back() + L"\\" + std::wstring(nameLength - number.size(), letter) + number);
  }
  static std::wstring longForm(const std::wstring& path) { return L"\\\\?\\" + path; }
  std::vector<std::wstring> made_;
};

// The process's current folder, set for a while.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::wstring& folder) {
    GetCurrentDirectoryW(MAX_PATH, before_);
    set_ = SetCurrentDirectoryW(folder.c_str()) != FALSE;
  }
  ~CurrentFolder() { SetCurrentDirectoryW(before_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;
  [[nodiscard]] bool set() const noexcept { return set_; }

 private:
  wchar_t before_[MAX_PATH] = {};
  bool set_ = false;
};

// Folders that were there before the test: under Wine, the dialog may miss a
// folder made just before it opens.
TEST(SelectFolder, OpensAtTheCurrentFolder) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  for (const std::wstring& folder : {windowsFolder(), std::wstring(system)}) {
    const CurrentFolder current(folder);
    ASSERT_TRUE(current.set());
    const ModalAnswers answer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
    const std::optional<std::wstring> chosen = forms::selectFolder(nullptr, L"ディレクトリの選択");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(_wcsicmp(chosen->c_str(), folder.c_str()), 0);
  }
}

// The shell's item for the only folder in `parent`. The shell parses no path
// longer than MAX_PATH, but lists such a folder in its parent.
PIDLIST_ABSOLUTE onlyFolderIn(const std::wstring& parent) {
  PIDLIST_ABSOLUTE above = nullptr;
  if (FAILED(SHParseDisplayName(parent.c_str(), nullptr, &above, 0, nullptr))) return nullptr;
  IShellFolder* folder = nullptr;
  IEnumIDList* list = nullptr;
  PITEMID_CHILD child = nullptr;
  ULONG found = 0;
  if (SUCCEEDED(SHBindToObject(nullptr, above, nullptr, IID_PPV_ARGS(&folder))) &&
      folder->EnumObjects(nullptr, SHCONTF_FOLDERS, &list) == S_OK) {
    list->Next(1, &child, &found);
  }
  PIDLIST_ABSOLUTE item = found == 1 ? ILCombine(above, child) : nullptr;
  if (list != nullptr) list->Release();
  if (folder != nullptr) folder->Release();
  ILFree(child);
  ILFree(above);
  return item;
}

// The text of the folder dialog's selected folder.
std::wstring selectedFolderName(HWND dialog) {
  const HWND tree = FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
  wchar_t text[MAX_PATH] = {};
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  if (item.hItem == nullptr || SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) == FALSE) return {};
  return text;
}

// Selects `item` in the folder dialog, asking again while its tree does not
// show the folder `name` selected: under Wine, a selection among folders
// made just before may take more than one request. Whether it took.
bool selectInTree(HWND dialog, PCIDLIST_ABSOLUTE item, const std::wstring& name) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    SendMessageW(dialog, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(item));
    if (pumpUntil([&] { return selectedFolderName(dialog) == name; }, 200)) return true;
  }
  return false;
}

TEST(SelectFolder, ReturnsAFolderDeeperThan260CharactersWhole) {
  const TempFolders deep(L"jostlebar-deep", 300);
  ASSERT_TRUE(deep.made());
  ASSERT_GT(deep.deepest().size(), static_cast<std::size_t>(MAX_PATH));
  const PIDLIST_ABSOLUTE item = onlyFolderIn(deep.aboveDeepest());
  ASSERT_NE(item, nullptr);
  const std::wstring name = deep.deepest().substr(deep.aboveDeepest().size() + 1);
  bool selected = false;
  const ModalAnswers answer([&](HWND dialog) {
    selected = selectInTree(dialog, item, name);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  const std::optional<std::wstring> chosen = forms::selectFolder(nullptr, L"ディレクトリの選択");
  ILFree(item);
  ASSERT_TRUE(selected);
  ASSERT_TRUE(chosen.has_value()) << "taken for a cancel";
  EXPECT_EQ(*chosen, deep.deepest());
}

}  // namespace
