#include "tools/shake-replay/apply.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tools/shake-replay/posix_host.h"

namespace jostlebar::replay {
namespace {

using namespace std::literals;

TunedSettings settings(std::int32_t interval, std::int32_t threshold, std::int32_t tolerance) {
  TunedSettings tuned;
  tuned[Setting::PollInterval] = interval;
  tuned[Setting::Threshold] = threshold;
  tuned[Setting::Tolerance] = tolerance;
  return tuned;
}

const PosixHost kHost;

// UTF-16LE with its byte-order mark.
std::string utf16(std::string_view ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes += {c, '\0'};
  return bytes;
}

TEST(WithSettings, ChangesTheThreeValuesAndKeepsEveryOtherByte) {
  const struct {
    std::string name;
    std::string before;
    std::string after;
  } cases[] = {
      {"comments, other sections, foreign keys, the keys' own spelling",
       "; kept by hand\r\n[Other]\r\ns_time=1\r\n\r\n[jostlebar]\r\nApp0=C:\\\x95\x5C\\a.exe\r\n  S_TIME = 0x32 ; "
       "fast\r\n"
       "ido_li=150\r\nmine=1\r\ny_kyo=20\r\n[Tail]\r\nx=1",
       "; kept by hand\r\n[Other]\r\ns_time=1\r\n\r\n[jostlebar]\r\nApp0=C:\\\x95\x5C\\a.exe\r\nS_TIME=120\r\n"
       "ido_li=175\r\nmine=1\r\ny_kyo=30\r\n[Tail]\r\nx=1"},
      // The launcher's own way: a changed key loses the blanks around it, and
      // a new line ends as Windows ends it.
      {"keys the section lacks go at its end", "[Jostlebar]\nApp0=x\n\n[Tail]\nx=1\n",
       "[Jostlebar]\nApp0=x\ns_time=120\r\nido_li=175\r\ny_kyo=30\r\n\n[Tail]\nx=1\n"},
      {"a file without the section gets it at the end", "[Other]\r\nk=v\r\n",
       "[Other]\r\nk=v\r\n[Jostlebar]\r\ns_time=120\r\nido_li=175\r\ny_kyo=30\r\n"},
      {"the first of duplicate keys", "[Jostlebar]\ns_time=50\ns_time=60\nido_li=1\ny_kyo=2\n",
       "[Jostlebar]\ns_time=120\ns_time=60\nido_li=175\ny_kyo=30\n"},
      {"UTF-16 stays UTF-16", utf16("[Jostlebar]\r\ns_time=100\r\nido_li=150\r\ny_kyo=20\r\nApp1=a\r\n"),
       utf16("[Jostlebar]\r\ns_time=120\r\nido_li=175\r\ny_kyo=30\r\nApp1=a\r\n")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withSettings(c.before, settings(120, 175, 30), kHost.codec()), c.after) << c.name;
  }
}

class ApplyToFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/shake-replay-apply-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/jostlebar.ini";
  }
  void TearDown() override {
    for (const std::string& name : names()) ::unlink((folder_ + "/" + name).c_str());
    ::rmdir(folder_.c_str());
  }

  void write(const std::string& bytes, mode_t mode = 0640) {
    std::ofstream(path_, std::ios::binary) << bytes;
    ::chmod(path_.c_str(), mode);
  }
  std::string read() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  struct stat info() const {
    struct stat s {};
    ::stat(path_.c_str(), &s);
    return s;
  }
  // The folder's files: the configuration file, and nothing left beside it.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(folder_.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name != "."s && entry->d_name != ".."s) found.push_back(entry->d_name);
      }
      ::closedir(dir);
    }
    return found;
  }
  std::string applyError(const Host& host) {
    try {
      (void)applySettings(path_, settings(120, 175, 30), host);
    } catch (const ApplyError& e) {
      return e.message;
    }
    return "";
  }

  std::string folder_;
  std::string path_;
};

const std::string kPrepared =
    "; mine\r\n[Jostlebar]\r\nApp0=C:\\a.exe\r\ns_time=100\r\nido_li=150\r\ny_kyo=20\r\n[Z]\r\n";

TEST_F(ApplyToFile, PutsANewFileInPlaceWithOneRenameKeepingItsPermissions) {
  write(kPrepared, 0640);
  const ino_t before = info().st_ino;
  EXPECT_EQ(applySettings(path_, settings(120, 175, 30), kHost), Applied::Written);
  EXPECT_EQ(read(), "; mine\r\n[Jostlebar]\r\nApp0=C:\\a.exe\r\ns_time=120\r\nido_li=175\r\ny_kyo=30\r\n[Z]\r\n");
  EXPECT_NE(info().st_ino, before) << "a new file, not the old one overwritten";
  EXPECT_EQ(info().st_mode & 07777, 0640u);
  EXPECT_EQ(names(), std::vector<std::string>{"jostlebar.ini"});
}

TEST_F(ApplyToFile, EveryKeyNotTunedStaysByteForByte) {
  // Hand-written lines the launcher would read, an untuned setting's among them.
  const std::string before =
      "; mine\r\n[Other]\r\nido_li=1\r\n[Jostlebar]\r\nApp0=C:\\a.exe\r\nex_dir0 = \"C:\\Tools\" ; mine\r\n"
      "  Y_KYO = 0x14 ; hand-written\r\ns_time=100\r\nscol=3\r\nido_li= 150\r\nforeign=yes\r\n[Tail]\r\nx=1";
  const auto only = [](Setting setting, std::int32_t value) {
    TunedSettings tuned;
    tuned[setting] = value;
    return tuned;
  };
  const struct {
    std::string name;
    TunedSettings tuned;
    std::vector<std::pair<std::string, std::string>> changedLines;
  } cases[] = {
      {"the interval only", only(Setting::PollInterval, 120), {{"s_time=100", "s_time=120"}}},
      {"the tolerance only", only(Setting::Tolerance, 30), {{"  Y_KYO = 0x14 ; hand-written", "Y_KYO=30"}}},
      {"all three",
       settings(120, 175, 30),
       {{"s_time=100", "s_time=120"}, {"ido_li= 150", "ido_li=175"}, {"  Y_KYO = 0x14 ; hand-written", "Y_KYO=30"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(before);
    std::string want = before;
    for (const auto& [from, to] : c.changedLines) want.replace(want.find("\n" + from + "\r") + 1, from.size(), to);
    EXPECT_EQ(applySettings(path_, c.tuned, kHost), Applied::Written);
    EXPECT_EQ(read(), want);
  }
  write(before);
  EXPECT_EQ(applySettings(path_, TunedSettings{}, kHost), Applied::AlreadyThere) << "nothing tuned";
  EXPECT_EQ(read(), before);
}

TEST_F(ApplyToFile, ASettingNotTunedIsNotWrittenAtAll) {
  // The file lacks two of the settings; they get no line, where a value
  // the tool never had would be 0, and the launcher reads its defaults.
  write("[Jostlebar]\r\nApp0=C:\\a.exe\r\ns_time=100\r\n");
  TunedSettings tuned;
  tuned[Setting::PollInterval] = 60;
  EXPECT_EQ(applySettings(path_, tuned, kHost), Applied::Written);
  EXPECT_EQ(read(), "[Jostlebar]\r\nApp0=C:\\a.exe\r\ns_time=60\r\n");
  const SettingValues inFile = settingsInFile(path_, kHost);
  EXPECT_EQ(inFile[Setting::PollInterval], 60);
  EXPECT_EQ(inFile[Setting::Threshold], settingRow(Setting::Threshold).defaultValue);
  EXPECT_EQ(inFile[Setting::Tolerance], settingRow(Setting::Tolerance).defaultValue);
}

TEST_F(ApplyToFile, AFileThatHoldsTheSettingsAlreadyIsLeftUntouched) {
  write(kPrepared);
  const ino_t before = info().st_ino;
  EXPECT_EQ(applySettings(path_, settings(100, 150, 20), kHost), Applied::AlreadyThere);
  EXPECT_EQ(info().st_ino, before);
  EXPECT_EQ(read(), kPrepared);
}

TEST_F(ApplyToFile, AReadOnlyFileIsReportedAndLeftWhole) {
  write(kPrepared, 0444);
  EXPECT_EQ(applyError(kHost), path_ + " is read-only; it was left as it was.");
  EXPECT_EQ(read(), kPrepared);
  EXPECT_EQ(names(), std::vector<std::string>{"jostlebar.ini"});
}

TEST_F(ApplyToFile, RefusesWhileTheLauncherRuns) {
  struct LauncherRunning : PosixHost {
    bool launcherRunning() const override { return true; }
  } host;
  write(kPrepared);
  EXPECT_NE(applyError(host).find("the launcher is running; quit it first"), std::string::npos);
  EXPECT_EQ(read(), kPrepared);
}

TEST_F(ApplyToFile, AMissingFileIsNotMade) {
  EXPECT_NE(applyError(kHost).find("no such file: " + path_), std::string::npos);
  EXPECT_EQ(names(), std::vector<std::string>{});
}

TEST_F(ApplyToFile, AFailedWriteLeavesTheFileAndNoTemporaryFile) {
  struct FullDisk : PosixHost {
    void replaceFile(const std::string& path, const std::string&) const override {
      PosixHost::replaceFile(path + ".d/none", "");  // no such folder: the temporary file cannot be made
    }
  } host;
  write(kPrepared);
  EXPECT_NE(applyError(host).find("cannot write"), std::string::npos);
  EXPECT_EQ(read(), kPrepared);
  EXPECT_EQ(names(), std::vector<std::string>{"jostlebar.ini"});
}

}  // namespace
}  // namespace jostlebar::replay
