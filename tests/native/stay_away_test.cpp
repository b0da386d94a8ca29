#include "watcher/core/stay_away.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace jostlebar {
namespace {

constexpr Rect kScreen{0, 0, 1920, 1080};
constexpr Rect kRight{1920, 0, 3200, 1024};  // a second monitor
constexpr Rect kBoth{0, 0, 3200, 1080};

// An ordinary moment: the shell accepts notifications, a window of another
// program in front, the pointer shown and free.
ShakeScene ordinary() {
  ShakeScene scene;
  scene.foreground = ForegroundWindow{{100, 100, 900, 700}, kScreen, u"notepad.exe"};
  scene.pointer = {true, kBoth, kBoth};
  return scene;
}

struct RuleCase {
  const char* name;
  std::function<void(ShakeScene&, std::vector<std::u16string>&, AwayChoices&)> change;
  Refusal expected;
};

TEST(StayAway, EachRuleRefusesWhileItHoldsAndOnlyThen) {
  const RuleCase cases[] = {
      {"an ordinary moment", [](auto&, auto&, auto&) {}, Refusal::None},
      {"no foreground window: the desktop", [](ShakeScene& s, auto&, auto&) { s.foreground.reset(); }, Refusal::None},
      {"shell busy", [](ShakeScene& s, auto&, auto&) { s.shell = ShellState::Busy; }, Refusal::ShellBusy},
      {"shell: Direct3D full screen", [](ShakeScene& s, auto&, auto&) { s.shell = ShellState::D3DFullScreen; },
       Refusal::ShellBusy},
      {"shell: presentation", [](ShakeScene& s, auto&, auto&) { s.shell = ShellState::Presentation; },
       Refusal::ShellBusy},
      {"shell: quiet time is no reason", [](ShakeScene& s, auto&, auto&) { s.shell = ShellState::QuietTime; },
       Refusal::None},
      {"shell: an app's own full screen is no reason", [](ShakeScene& s, auto&, auto&) { s.shell = ShellState::App; },
       Refusal::None},
      {"shell not there", [](ShakeScene& s, auto&, auto&) { s.shell = ShellState::NotPresent; }, Refusal::None},
      {"a window exactly its monitor", [](ShakeScene& s, auto&, auto&) { s.foreground->window = kScreen; },
       Refusal::FullScreen},
      {"a window beyond its monitor's edges",
       [](ShakeScene& s, auto&, auto&) {
         s.foreground->window = {-8, -8, 1928, 1088};
       },
       Refusal::FullScreen},
      {"full screen on the second monitor",
       [](ShakeScene& s, auto&, auto&) { s.foreground->window = s.foreground->monitor = kRight; }, Refusal::FullScreen},
      {"maximised but a pixel short",
       [](ShakeScene& s, auto&, auto&) {
         s.foreground->window = {0, 0, 1920, 1079};
       },
       Refusal::None},
      {"a window of the first monitor's size on the second",
       [](ShakeScene& s, auto&, auto&) {
         s.foreground->window = kScreen;
         s.foreground->monitor = kRight;
       },
       Refusal::None},
      {"pointer hidden", [](ShakeScene& s, auto&, auto&) { s.pointer.showing = false; }, Refusal::PointerHidden},
      {"pointer held in a window",
       [](ShakeScene& s, auto&, auto&) {
         s.pointer.clip = {100, 100, 900, 700};
       },
       Refusal::PointerClipped},
      {"pointer held to the first monitor", [](ShakeScene& s, auto&, auto&) { s.pointer.clip = kScreen; },
       Refusal::PointerClipped},
      {"pointer held a pixel short at the left",
       [](ShakeScene& s, auto&, auto&) {
         s.pointer.clip = {1, 0, 3200, 1080};
       },
       Refusal::PointerClipped},
      {"a program listed, in other letters",
       [](auto&, std::vector<std::u16string>& p, auto&) {
         p = {u"game.exe", u"NOTEPAD.Exe"};
       },
       Refusal::ExcludedProgram},
      {"full-width letters fold too",
       [](ShakeScene& s, std::vector<std::u16string>& p, auto&) {
         s.foreground->program = u"\uFF2D\uFF25\uFF2D\uFF2F.exe";
         p = {u"\uFF4D\uFF45\uFF4D\uFF4F.EXE"};
       },
       Refusal::ExcludedProgram},
      {"another program listed", [](auto&, std::vector<std::u16string>& p, auto&) { p = {u"notepad.ex"}; },
       Refusal::None},
      {"an entry with a path never matches",
       [](ShakeScene& s, std::vector<std::u16string>& p, auto&) {
         s.foreground->program = u"a.exe";
         p = {u"C:\\a.exe", u"", u"/a.exe"};
       },
       Refusal::None},
      {"a listed program is no reason over the desktop",
       [](ShakeScene& s, std::vector<std::u16string>& p, auto&) {
         s.foreground.reset();
         p = {u"notepad.exe"};
       },
       Refusal::None},
      {"a program whose name could not be read matches no entry",
       [](ShakeScene& s, std::vector<std::u16string>& p, auto&) {
         s.foreground->program.clear();
         p = {u""};
       },
       Refusal::None},
      {"a button held, the choice off", [](ShakeScene& s, auto&, auto&) { s.buttonHeld = true; }, Refusal::None},
      {"a button held, the choice on",
       [](ShakeScene& s, auto&, AwayChoices& c) {
         s.buttonHeld = true;
         c.noPopUpWhileButtonHeld = true;
       },
       Refusal::ButtonHeld},
      {"no button held, the choice on", [](auto&, auto&, AwayChoices& c) { c.noPopUpWhileButtonHeld = true; },
       Refusal::None},
      {"Ctrl up, Ctrl asked for", [](auto&, auto&, AwayChoices& c) { c.onlyWithCtrl = true; }, Refusal::CtrlNotHeld},
      {"Ctrl held, Ctrl asked for",
       [](ShakeScene& s, auto&, AwayChoices& c) {
         s.ctrlHeld = true;
         c.onlyWithCtrl = true;
       },
       Refusal::None},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShakeScene scene = ordinary();
    std::vector<std::u16string> programs;
    AwayChoices choices;
    c.change(scene, programs, choices);
    choices.programs = programs;
    EXPECT_EQ(refusalAt(scene, choices), c.expected);
  }
}

TEST(StayAway, ProgramFileNamesAreFileNamesWithoutAPath) {
  for (const std::u16string_view good : {u"notepad.exe", u"a", u"My Game (x64).exe", u"\u30E1\u30E2.exe"}) {
    EXPECT_TRUE(isProgramFileName(good));
  }
  for (const std::u16string_view bad : {u"", u"C:\\a.exe", u"bin/a.exe", u"C:a.exe", u"a|b", u"a\tb", u"a?.exe"}) {
    EXPECT_FALSE(isProgramFileName(bad));
  }
  EXPECT_EQ(fileNameOf(u"C:\\Windows\\notepad.exe"), u"notepad.exe");
  EXPECT_EQ(fileNameOf(u"/opt/x/game.exe"), u"game.exe");
  EXPECT_EQ(fileNameOf(u"plain.exe"), u"plain.exe");
  EXPECT_TRUE(sameProgramName(u"\u00C9DIT.EXE", u"\u00E9dit.exe"));
  EXPECT_FALSE(sameProgramName(u"\u00D7.exe", u"\u00F7.exe")) << "the multiplication sign is no capital";
  EXPECT_FALSE(sameProgramName(u"a.exe", u"a.exe "));
}

}  // namespace
}  // namespace jostlebar
