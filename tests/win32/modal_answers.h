#pragma once

// Answers the dialog boxes and pop-up menus that this thread shows, as a
// user's clicks and keys would, from a timer that runs inside their modal
// loops (nested ones included).

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline std::wstring className(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline bool shown(HWND window) { return IsWindowVisible(window) != FALSE; }

// This thread's top-level windows of a class that pass `test`.
inline std::vector<HWND> windowsOfClass(const wchar_t* cls, bool (*test)(HWND)) {
  struct Search {
    const wchar_t* cls;
    bool (*test)(HWND);
    std::vector<HWND> found;
  } search{cls, test, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) {
        auto& s = *reinterpret_cast<Search*>(p);
        if (className(w) == s.cls && s.test(w)) s.found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Clicks button `id` of a dialog box.
inline void pressButton(HWND box, int id) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

// The menu's own loop takes the keys from this thread's queue.
inline void pressKeys(HWND menu, const std::vector<WPARAM>& keys) {
  for (WPARAM key : keys) PostMessageW(menu, WM_KEYDOWN, key, 0);
}

// Hands each box and each menu, once it is up, to its answer. One still up
// two seconds after its answer is closed and counted, so that one which
// ignores its answer cannot hang the test. While several are alive, the
// newest answers.
class ModalAnswers {
 public:
  using Answer = std::function<void(HWND)>;

  static Answer button(int id) {
    return [id](HWND box) { pressButton(box, id); };
  }
  static Answer keys(std::vector<WPARAM> pressed) {
    return [sequence = std::move(pressed)](HWND menu) { pressKeys(menu, sequence); };
  }

  // By default a box is left to linger and a menu is dismissed.
  explicit ModalAnswers(Answer forBoxes = nullptr, Answer forMenus = keys({VK_ESCAPE}))
      : box(std::move(forBoxes)), menu(std::move(forMenus)) {}
  ~ModalAnswers() {
    KillTimer(nullptr, timer_);
    current_ = outer_;
  }
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

  // May be replaced between modal calls, not from inside an answer.
  Answer box;     // for each dialog box
  Answer menu;    // for each pop-up menu
  int boxes = 0;  // answered so far
  int menus = 0;
  int lingering = 0;

 private:
  static constexpr ULONGLONG kLingerMs = 2000;

  // The least a user would change: No, else Cancel, else OK.
  static void closeBox(HWND box) {
    pressButton(box, GetDlgItem(box, IDNO) ? IDNO : GetDlgItem(box, IDCANCEL) ? IDCANCEL : IDOK);
  }
  static void closeMenu(HWND menu) { PostMessageW(menu, WM_CANCELMODE, 0, 0); }

  // Answers the new windows of `cls` and closes those that linger.
  void answerAll(const wchar_t* cls, const Answer& answer, int& answered, void (*close)(HWND)) {
    const std::vector<HWND> windows = windowsOfClass(cls, shown);
    for (HWND window : windows) {
      // An earlier answer may have shown a box of its own and closed this one.
      if (!shown(window)) continue;
      const ULONGLONG now = GetTickCount64();
      const auto [at, fresh] = answeredAt_.try_emplace(window, now);
      if (!fresh) {
        if (now - at->second > kLingerMs) {
          ++lingering;
          at->second = now;
          close(window);
        }
        continue;
      }
      ++answered;
      // May show a box of its own, whose loop runs this timer again.
      if (answer) answer(window);
    }
  }

  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ == nullptr) return;
    ModalAnswers& self = *current_;
    // Forgotten once gone, so that a new window given a gone one's handle is new.
    std::erase_if(self.answeredAt_, [](const auto& entry) { return !shown(entry.first); });
    self.answerAll(L"#32768", self.menu, self.menus, closeMenu);
    self.answerAll(L"#32770", self.box, self.boxes, closeBox);
  }

  static inline ModalAnswers* current_ = nullptr;
  ModalAnswers* outer_ = std::exchange(current_, this);
  std::map<HWND, ULONGLONG> answeredAt_;  // of the windows still up
  UINT_PTR timer_ = SetTimer(nullptr, 0, 10, &ModalAnswers::tick);
};
