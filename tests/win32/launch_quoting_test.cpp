// Quoted paths split back by the system's own CommandLineToArgvW, as the
// program that receives them does.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/text.h"
#include "items/core/launch_rules.h"

namespace {

std::vector<std::wstring> systemSplit(const std::wstring& commandLine) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::wstring> args;
  if (argv == nullptr) return args;
  args.assign(argv, argv + count);
  LocalFree(argv);
  return args;
}

std::wstring quoted(const std::wstring& path) { return forms::toWide(jostlebar::quoteArgument(forms::toU16(path))); }

const std::wstring kLongFolder = L"C:\\" + std::wstring(250, L'x') + L"\\長い 名前\\";

const std::vector<std::wstring> kPaths = {
    L"C:\\Program Files\\Editor\\editor.exe",
    L"C:\\Tools\\",
    L"D:\\",
    L"C:\\a b\\\\",
    L"\\\\server\\share\\a b\\",
    L"\\\\server\\share",
    L"C:\\データ\\報告 書.txt",
    L"-n",
    L"/s",
    L"--",
    L"",
    L" ",
    L"a\tb",
    L"a\"b",
    L"a\\\"b\\",
    L"C:foo",
    kLongFolder,
};

TEST(LaunchQuoting, EachPathArrivesAsOneWholeArgument) {
  for (const std::wstring& path : kPaths) {
    const std::vector<std::wstring> args = systemSplit(L"prog.exe " + quoted(path));
    ASSERT_EQ(args.size(), 2u) << forms::toU16(path).size() << " chars";
    EXPECT_EQ(args[1], path);
  }
}

TEST(LaunchQuoting, SeveralQuotedPathsInOneLineStayApart) {
  std::wstring line = L"\"C:\\Program Files\\prog.exe\"";
  for (const std::wstring& path : kPaths) line += L" " + quoted(path);
  std::vector<std::wstring> expected = {L"C:\\Program Files\\prog.exe"};
  expected.insert(expected.end(), kPaths.begin(), kPaths.end());
  EXPECT_EQ(systemSplit(line), expected);
}

}  // namespace
