// The warning dialog and the plain message box, shown for real and answered
// from inside their modal loops, as a user's click would.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/application.h"
#include "forms/exception.h"
#include "forms/form.h"
#include "forms/message_box.h"
#include "tests/win32/modal_answers.h"

namespace {

using forms::DialogButtons;
using forms::DialogType;
using forms::ModalResult;

// What a user sees of one box.
struct Box {
  HWND handle = nullptr;
  std::wstring caption;
  std::map<int, std::wstring> buttons;  // the visible ones, by id
  std::vector<std::wstring> texts;      // of the visible static controls
  HICON icon = nullptr;                 // of a visible icon control
  HWND owner = nullptr;
  bool topmost = false;
};

std::wstring textOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

BOOL CALLBACK readChild(HWND child, LPARAM param) {
  Box& box = *reinterpret_cast<Box*>(param);
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if ((style & WS_VISIBLE) == 0) return TRUE;
  const std::wstring cls = className(child);
  if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
    wchar_t text[128] = {};
    GetDlgItemTextW(box.handle, GetDlgCtrlID(child), text, 128);
    box.buttons[GetDlgCtrlID(child)] = text;
  } else if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      if (auto* icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0))) box.icon = icon;
    } else {
      box.texts.push_back(textOf(child));
    }
  }
  return TRUE;
}

Box inspect(HWND handle) {
  Box box;
  box.handle = handle;
  box.caption = textOf(handle);
  box.owner = GetWindow(handle, GW_OWNER);
  box.topmost = (GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  EnumChildWindows(handle, readChild, reinterpret_cast<LPARAM>(&box));
  return box;
}

void press(const Box& box, int id) { pressButton(box.handle, id); }
// What the dialog manager makes of Esc and of the close box.
void escape(const Box& box) { PostMessageW(box.handle, WM_COMMAND, IDCANCEL, 0); }
void closeBox(const Box& box) { PostMessageW(box.handle, WM_CLOSE, 0, 0); }

// Hands each box that this thread shows, once, to the next reaction and keeps
// what was seen of it. A box still up a while after its reaction is closed
// and counted as lingering.
struct BoxDriver {
  using Reaction = std::function<void(const Box&)>;
  explicit BoxDriver(std::vector<Reaction> reactions)
      : answers([this, queued = std::move(reactions)](HWND handle) {
          const Box box = inspect(handle);
          seen.push_back(box);
          const std::size_t turn = seen.size() - 1;
          // May show a box of its own, whose loop answers it too (and adds
          // to `seen`, hence the copy).
          if (turn < queued.size()) queued[turn](box);
        }) {}

  std::vector<Box> seen;
  ModalAnswers answers;
};

const std::map<int, std::wstring> kOkButton = {{IDOK, L"OK"}};
const std::map<int, std::wstring> kYesNoButtons = {{IDYES, L"はい(&Y)"}, {IDNO, L"いいえ(&N)"}};

bool shows(const Box& box, const std::wstring& text) {
  for (const std::wstring& t : box.texts) {
    if (t == text) return true;
  }
  return false;
}

// Shows one box with `show`, presses `button` on it and gives back what was
// seen of it.
Box answered(const std::function<void()>& show, int button) {
  BoxDriver driver({[button](const Box& box) { press(box, button); }});
  show();
  EXPECT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.answers.lingering, 0) << "the box did not take the press";
  return driver.seen.empty() ? Box{} : driver.seen.front();
}

class MessageBoxes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The system's own boxes speak English from here on, so that ours can
    // only be Japanese through our labels.
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    auto& app = forms::Application::instance();
    app.initialize();
    app.setTitle(L"Jostlebar");
    // As in the tray: the application's window minimised and hidden.
    ShowWindow(app.handle(), SW_MINIMIZE);
    ShowWindow(app.handle(), SW_HIDE);
  }

  static Box systemYesNo() {
    return answered([] { MessageBoxW(nullptr, L"system", L"system", MB_YESNO); }, IDNO);
  }
};

TEST_F(MessageBoxes, WarningsHaveTheWarningCaptionIconAndJapaneseButtons) {
  struct Case {
    DialogButtons buttons;
    std::wstring text;
    int press;
    ModalResult result;
    std::map<int, std::wstring> shown;
  };
  const Case cases[] = {
      {DialogButtons::Ok, L"C:\\gone.exe というファイルもフォルダも存在しません。", IDOK, ModalResult::Ok, kOkButton},
      {DialogButtons::YesNo, L"フォルダC:\\old\\は存在しません。この設定を削除しますか？", IDYES, ModalResult::Yes,
       kYesNoButtons},
  };
  for (const Case& c : cases) {
    ModalResult result{};
    const Box box = answered([&] { result = forms::messageDlg(c.text, DialogType::Warning, c.buttons); }, c.press);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(box.caption, L"警告");
    EXPECT_EQ(box.buttons, c.shown);
    EXPECT_TRUE(shows(box, c.text));
    EXPECT_EQ(box.icon, LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(box.owner, forms::Application::instance().handle());
    EXPECT_TRUE(box.topmost) << "the launcher window, always on top, would hide it";
  }
}

TEST_F(MessageBoxes, EveryWayOfClosingGivesItsAnswer) {
  struct Case {
    const char* what;
    DialogButtons buttons;
    std::function<void(const Box&)> action;
    ModalResult result;
  };
  const Case cases[] = {
      {"OK", DialogButtons::Ok, [](const Box& b) { press(b, IDOK); }, ModalResult::Ok},
      {"Esc on OK", DialogButtons::Ok, escape, ModalResult::Ok},
      {"close box on OK", DialogButtons::Ok, closeBox, ModalResult::Ok},
      {"Yes", DialogButtons::YesNo, [](const Box& b) { press(b, IDYES); }, ModalResult::Yes},
      {"No", DialogButtons::YesNo, [](const Box& b) { press(b, IDNO); }, ModalResult::No},
      {"Esc on Yes/No", DialogButtons::YesNo, escape, ModalResult::No},
      {"close box on Yes/No", DialogButtons::YesNo, closeBox, ModalResult::No},
  };
  for (const Case& c : cases) {
    BoxDriver driver({c.action});
    EXPECT_EQ(forms::messageDlg(L"?", DialogType::Warning, c.buttons), c.result) << c.what;
    EXPECT_EQ(driver.seen.size(), 1u) << c.what;
  }
}

TEST_F(MessageBoxes, PlainMessageHasTheApplicationTitleOneOkAndNoIcon) {
  const std::wstring text = L"ファイルは１つだけドロップして下さい。";
  const Box box = answered([&] { forms::showMessage(text); }, IDOK);
  EXPECT_EQ(box.caption, L"Jostlebar");
  EXPECT_EQ(box.buttons, kOkButton);
  EXPECT_TRUE(shows(box, text));
  EXPECT_EQ(box.icon, nullptr);
  EXPECT_EQ(box.owner, forms::Application::instance().handle());
  EXPECT_TRUE(box.topmost);
}

// A second box may come from inside the first one's loop (a timer, a posted
// menu command).
TEST_F(MessageBoxes, ABoxShownWhileAnotherIsUpIsLabelledToo) {
  ModalResult inner = ModalResult::Yes;
  BoxDriver driver({[&](const Box& outer) {
                      inner = forms::messageDlg(L"inner", DialogType::Warning, DialogButtons::YesNo);
                      forms::showMessage(L"inner plain");
                      press(outer, IDYES);
                    },
                    [](const Box& box) { press(box, IDNO); }, [](const Box& box) { press(box, IDOK); }});
  EXPECT_EQ(forms::messageDlg(L"outer", DialogType::Warning, DialogButtons::YesNo), ModalResult::Yes);
  EXPECT_EQ(inner, ModalResult::No);
  ASSERT_EQ(driver.seen.size(), 3u);
  EXPECT_EQ(driver.seen[0].buttons, kYesNoButtons);
  EXPECT_EQ(driver.seen[1].buttons, kYesNoButtons);
  EXPECT_EQ(driver.seen[2].buttons, kOkButton);
  EXPECT_EQ(driver.seen[2].caption, L"Jostlebar");
}

// Our labels are for our boxes only: the relabelling ends with each box.
TEST_F(MessageBoxes, TheSystemsOwnBoxesKeepTheirLabelsAfterOurs) {
  const Box before = systemYesNo();
  if (before.buttons == kYesNoButtons) GTEST_SKIP() << "the system's own labels are ours: nothing to tell apart";
  for (const DialogButtons buttons : {DialogButtons::YesNo, DialogButtons::Ok}) {
    {
      BoxDriver driver({[](const Box& box) { press(box, GetDlgItem(box.handle, IDNO) ? IDNO : IDOK); }});
      forms::messageDlg(L"ours", DialogType::Warning, buttons);
    }
    EXPECT_EQ(systemYesNo().buttons, before.buttons);
  }
}

// --- Modal to the whole program ---

// This thread's other top-level windows as a box finds them: shown, one of
// them on top as the launcher is, one already disabled, one hidden.
class ProgramWindows {
 public:
  ProgramWindows() {
    shown.show();
    onTop.show();
    disabled.show();
    EnableWindow(disabled.handle(), FALSE);
  }

  // Whether each is enabled, in the order shown, on top, disabled, hidden.
  [[nodiscard]] std::vector<bool> enabled() const {
    std::vector<bool> states;
    for (const forms::Form* form : {&shown, &onTop, &disabled, &hidden}) {
      states.push_back(IsWindowEnabled(form->handle()) != FALSE);
    }
    return states;
  }

  forms::Form shown{forms::FormDesign{L"shown", 10, 10, 100, 60}};
  forms::Form onTop{forms::FormDesign{L"on top", 130, 10, 100, 60, forms::BorderStyle::None, true}};
  forms::Form disabled{forms::FormDesign{L"disabled", 250, 10, 100, 60}};
  forms::Form hidden{forms::FormDesign{L"hidden", 370, 10, 100, 60}};
};

const std::vector<bool> kAsBefore = {true, true, false, true};
const std::vector<bool> kWhileUp = {false, false, false, true};

// Every kind of box the program shows, with the button that closes it and
// how many hooks it installs for its labels.
struct Kind {
  const char* name;
  std::function<void()> show;
  int button;
  int hooks;
};
const Kind kBoxKinds[] = {
    {"warning with OK", [] { forms::messageDlg(L"!", DialogType::Warning, DialogButtons::Ok); }, IDOK, 1},
    {"warning with Yes and No", [] { forms::messageDlg(L"?", DialogType::Warning, DialogButtons::YesNo); }, IDNO, 1},
    {"plain message", [] { forms::showMessage(L"i"); }, IDOK, 1},
    {"error box", [] { forms::Application::instance().showException(forms::Exception(L"e")); }, IDOK, 0},
};

TEST_F(MessageBoxes, EveryKindOfBoxDisablesTheOtherShownWindowsWhileItIsUp) {
  const ProgramWindows windows;
  ASSERT_EQ(windows.enabled(), kAsBefore);
  for (const Kind& kind : kBoxKinds) {
    SCOPED_TRACE(kind.name);
    std::vector<bool> whileUp;
    bool boxEnabled = false;
    BoxDriver driver({[&](const Box& box) {
      whileUp = windows.enabled();
      boxEnabled = IsWindowEnabled(box.handle) != FALSE;
      press(box, kind.button);
    }});
    kind.show();
    EXPECT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(whileUp, kWhileUp);
    EXPECT_TRUE(boxEnabled);
    EXPECT_EQ(windows.enabled(), kAsBefore);
  }
}

TEST_F(MessageBoxes, EveryWayOfEndingABoxEnablesTheWindowsAgain) {
  struct Way {
    const char* name;
    std::function<void(const Box&)> action;
  };
  const Way ways[] = {
      {"button", [](const Box& b) { press(b, IDOK); }},
      {"Esc", escape},
      {"close box", closeBox},
      {"the program ending", [](const Box&) { PostQuitMessage(0); }},
  };
  const ProgramWindows windows;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    std::vector<bool> whileUp;
    BoxDriver driver({[&](const Box& box) {
      whileUp = windows.enabled();
      way.action(box);
    }});
    forms::messageDlg(L"!", DialogType::Warning, DialogButtons::Ok);
    EXPECT_EQ(whileUp, kWhileUp);
    EXPECT_EQ(windows.enabled(), kAsBefore);
    EXPECT_EQ(driver.answers.lingering, 0);
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // passed on by the box
  }
}

TEST_F(MessageBoxes, ABoxFromInsideAnotherDisablesTheOuterOneUntilItEnds) {
  const ProgramWindows windows;
  HWND outerBox = nullptr;
  std::vector<bool> insideInner;
  bool outerEnabledAfterInner = false;
  BoxDriver driver({[&](const Box& outer) {
                      outerBox = outer.handle;
                      forms::showMessage(L"inner");
                      outerEnabledAfterInner = IsWindowEnabled(outer.handle) != FALSE;
                      press(outer, IDOK);
                    },
                    [&](const Box& inner) {
                      insideInner = windows.enabled();
                      insideInner.push_back(IsWindowEnabled(outerBox) != FALSE);
                      press(inner, IDOK);
                    }});
  forms::messageDlg(L"outer", DialogType::Warning, DialogButtons::Ok);
  EXPECT_EQ(insideInner, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(outerEnabledAfterInner);
  EXPECT_EQ(windows.enabled(), kAsBefore);
}

// Something running inside the box's loop (a timer, a posted command) may
// hide a window the box disabled; shown again, it must take clicks.
TEST_F(MessageBoxes, AWindowHiddenWhileABoxIsUpIsEnabledAfterIt) {
  ProgramWindows windows;
  for (const Kind& kind : kBoxKinds) {
    SCOPED_TRACE(kind.name);
    BoxDriver driver({[&](const Box& box) {
      windows.shown.hide();
      windows.onTop.hide();
      press(box, kind.button);
    }});
    kind.show();
    EXPECT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(windows.enabled(), kAsBefore);
    windows.shown.show();
    windows.onTop.show();
  }
}

// --- The thread's hooks ---

// The box hooks installed and not yet removed, through the replaceable pair.
std::set<HHOOK> liveHooks;
int installedHooks = 0;

HHOOK WINAPI countedInstall(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread) {
  HHOOK hook = SetWindowsHookExW(kind, procedure, module, thread);
  if (hook != nullptr) {
    liveHooks.insert(hook);
    ++installedHooks;
  }
  return hook;
}

BOOL WINAPI countedRemove(HHOOK hook) {
  liveHooks.erase(hook);
  return UnhookWindowsHookEx(hook);
}

TEST_F(MessageBoxes, EveryBoxLeavesTheThreadsHooksAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void()> show;
    std::vector<BoxDriver::Reaction> reactions;
    int hooks;
  };
  std::vector<Case> cases;
  for (const Kind& kind : kBoxKinds) {
    cases.push_back({kind.name, kind.show, {[button = kind.button](const Box& b) { press(b, button); }}, kind.hooks});
  }
  const auto warning = [] { forms::messageDlg(L"?", DialogType::Warning, DialogButtons::YesNo); };
  cases.push_back({"Esc", warning, {escape}, 1});
  cases.push_back({"close box", warning, {closeBox}, 1});
  cases.push_back({"the program ending", warning, {[](const Box&) { PostQuitMessage(0); }}, 1});
  cases.push_back({"a box inside another",
                   warning,
                   {[](const Box& outer) {
                      forms::showMessage(L"inner");
                      press(outer, IDNO);
                    },
                    [](const Box& inner) { press(inner, IDOK); }},
                   2});
  forms::boxHookCalls = {&countedInstall, &countedRemove};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = installedHooks;
    {
      BoxDriver driver(c.reactions);
      c.show();
      EXPECT_EQ(driver.seen.size(), c.reactions.size());
    }
    EXPECT_EQ(installedHooks - before, c.hooks);
    EXPECT_TRUE(liveHooks.empty()) << liveHooks.size() << " hooks left installed";
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // passed on by the box
  }
  forms::boxHookCalls = {};
}

}  // namespace
