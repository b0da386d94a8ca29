#include "tools/trace/key_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jostlebar::trace {
namespace {

constexpr std::uint16_t kEnter = 0x0D;
constexpr std::uint16_t kSpace = 0x20;
constexpr std::uint16_t kM = 0x4D;

KeyEvent down(std::uint16_t key, bool withCtrl = false) { return {key, true, withCtrl}; }
KeyEvent up(std::uint16_t key, bool withCtrl = false) { return {key, false, withCtrl}; }

// Which of the events mark, one character each: '+' marks, '.' does not.
std::string marksOf(const std::vector<KeyEvent>& events) {
  KeyMarks keyMarks;
  std::string seen;
  for (const KeyEvent& e : events) seen += keyMarks.marks(e) ? '+' : '.';
  return seen;
}

TEST(KeyMarks, EachPressMarksOnceHoweverLongTheKeyIsHeld) {
  const struct {
    std::string name;
    std::vector<KeyEvent> events;
    std::string marks;
  } cases[] = {
      {"a press", {down(kEnter), up(kEnter)}, "+."},
      {"held: the console repeats the key-down", {down(kEnter), down(kEnter), down(kEnter), up(kEnter)}, "+..."},
      {"pressed again after its release", {down(kEnter), down(kEnter), up(kEnter), down(kEnter), up(kEnter)}, "+..+."},
      {"a second key pressed while the first is held, both held on",
       {down(kEnter), down(kSpace), down(kEnter), down(kSpace), up(kEnter), down(kSpace), up(kSpace)},
       "++....."},
      {"a release whose press came before the recorder started", {up(kM), down(kM)}, ".+"},
      {"modifiers alone",
       {down(keys::kShift), down(keys::kShift), up(keys::kShift), down(keys::kControl), down(keys::kAlt),
        down(keys::kCapsLock), down(keys::kLeftWindows), down(keys::kRightWindows), down(keys::kNumLock),
        down(keys::kScrollLock)},
       ".........."},
      {"a key with Shift marks", {down(keys::kShift), down(kM), down(kM)}, ".+."},
      {"Ctrl+M does not, nor its repeats once Ctrl is let go",
       {down(kM, true), down(kM, true), down(kM), up(kM), down(kM)},
       "....+"},
  };
  for (const auto& c : cases) EXPECT_EQ(marksOf(c.events), c.marks) << c.name;
}

TEST(KeyMarks, AKeyReleasedWhileTheConsoleHadNoFocusMarksAgain) {
  KeyMarks keyMarks;
  EXPECT_TRUE(keyMarks.marks(down(kEnter)));
  keyMarks.focusChanged();  // its release went to another window
  keyMarks.focusChanged();
  EXPECT_TRUE(keyMarks.marks(down(kEnter)));
  EXPECT_FALSE(keyMarks.marks(down(kEnter))) << "held again";
}

}  // namespace
}  // namespace jostlebar::trace
