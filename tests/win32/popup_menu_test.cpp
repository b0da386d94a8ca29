// The pop-up menu opened for real and answered from inside its own loop: the
// chosen item's handler runs from the message loop, after popup() and its
// caller have returned.
#include "forms/popup_menu.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/application.h"
#include "tests/win32/modal_answers.h"

namespace {

// Handles whatever waits on this thread's queue.
void drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class PopupMenus : public ::testing::Test {
 protected:
  void SetUp() override { drain(); }

  // Opens `menu` with `keys` pressed in it, from a caller that notes when it
  // has returned.
  void choose(forms::PopupMenu& menu, std::vector<WPARAM> keys) {
    const ModalAnswers answer(nullptr, ModalAnswers::keys(std::move(keys)));
    callerRunning = true;
    menu.popup(20, 20);
    callerRunning = false;
  }

  // A handler that notes its name and whether the caller was still running.
  forms::PopupMenu::ClickEvent noting(std::string name) {
    return [this, name] { ran.push_back(name + (callerRunning ? " inside the caller" : "")); };
  }

  forms::MenuItem first{L"表示を無効にする", true};
  forms::MenuItem separator{L"-", false};
  forms::MenuItem silent{L"設定", false};
  forms::MenuItem last{L"終了", false};
  bool callerRunning = false;
  std::vector<std::string> ran;
};

TEST_F(PopupMenus, TheChosenHandlerRunsOnceFromTheLoopAfterTheCallerHasReturned) {
  forms::PopupMenu menu;
  menu.add(first, noting("first"));
  menu.add(separator);
  menu.add(silent);  // no handler
  menu.add(last, noting("last"));
  struct Case {
    std::vector<WPARAM> keys;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {{VK_DOWN, VK_RETURN}, {"first"}},
      {{VK_UP, VK_RETURN}, {"last"}},
      {{VK_DOWN, VK_DOWN, VK_RETURN}, {}},  // the one without a handler
      {{VK_ESCAPE}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    ran.clear();
    choose(menu, c.keys);
    EXPECT_TRUE(ran.empty()) << "not inside popup()";
    drain();
    EXPECT_EQ(ran, c.ran);
    drain();
    EXPECT_EQ(ran, c.ran) << "only once";
  }
}

TEST_F(PopupMenus, AMenuDestroyedBeforeTheLoopGetsThereDropsOnlyItsOwnCommand) {
  auto doomed = std::make_unique<forms::PopupMenu>();
  doomed->add(first, noting("doomed"));
  choose(*doomed, {VK_DOWN, VK_RETURN});
  // Another menu's loop would run the command: something posted without one.
  int other = 0;
  forms::Application::instance().post([&] { ++other; }, &other);
  doomed.reset();
  drain();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(other, 1);
}

TEST_F(PopupMenus, AHandlerMayChangeTheMenuItCameFrom) {
  forms::PopupMenu menu;
  std::deque<forms::MenuItem> more;
  for (int i = 0; i < 50; ++i) more.emplace_back(L"more");
  menu.add(first, [&] {
    for (forms::MenuItem& item : more) menu.add(item, noting("more"));
    ran.push_back("first");
  });
  choose(menu, {VK_DOWN, VK_RETURN});
  drain();
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  EXPECT_EQ(menu.count(), 51u);
}

}  // namespace
