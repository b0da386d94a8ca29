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

#include <shlobj.h>

#include <optional>
#include <string>

#include "forms/file_dialogs.h"
#include "forms/window.h"
#include "tests/win32/modal_answers.h"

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

}  // namespace
