#include "forms/message_box.h"

#include <windows.h>

#include <span>
#include <utility>

#include "forms/application.h"
#include "forms/modal_scope.h"

namespace forms {
namespace {

struct ButtonLabel {
  int id;
  const wchar_t* text;
};

// The system's box labels its buttons in the system's language; a hook on
// this thread gives them ours, and puts the box on top, as it first becomes
// active, before it paints. Installed for one box and removed on every way
// out.
class BoxHook {
 public:
  explicit BoxHook(std::span<const ButtonLabel> labels) noexcept
      : labels_(labels), outer_(std::exchange(current_, this)) {
    hook_ = boxHookCalls.install(WH_CBT, &BoxHook::hook, nullptr, GetCurrentThreadId());
  }
  ~BoxHook() {
    if (hook_ != nullptr) boxHookCalls.remove(hook_);
    current_ = outer_;
  }
  BoxHook(const BoxHook&) = delete;
  BoxHook& operator=(const BoxHook&) = delete;

 private:
  static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
    // A box shown from within this one's modal loop has its own hook, and
    // is the current one while it is up.
    BoxHook* self = current_;
    if (code == HCBT_ACTIVATE && self != nullptr && !self->done_) {
      auto* window = reinterpret_cast<HWND>(wParam);
      wchar_t className[16] = {};
      GetClassNameW(window, className, 16);
      if (lstrcmpW(className, L"#32770") == 0) {
        self->done_ = true;
        self->relabel(window);
        // Wine does not honour MB_TOPMOST, and the launcher window, always
        // on top, must not cover the box.
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  void relabel(HWND box) const noexcept {
    for (const ButtonLabel& label : labels_) {
      if (HWND button = GetDlgItem(box, label.id)) SetWindowTextW(button, label.text);
    }
  }

  static thread_local BoxHook* current_;
  std::span<const ButtonLabel> labels_;
  BoxHook* outer_;
  HHOOK hook_ = nullptr;
  bool done_ = false;
};

thread_local BoxHook* BoxHook::current_ = nullptr;

constexpr ButtonLabel kOk[] = {{IDOK, L"OK"}};
constexpr ButtonLabel kYesNo[] = {{IDYES, L"はい(&Y)"}, {IDNO, L"いいえ(&N)"}};

// Owned by the application's window while there is one, and modal to every
// window of the program.
int show(const std::wstring& text, const wchar_t* caption, UINT style) noexcept {
  HWND owner = Application::instance().handle();
  if (owner == nullptr) owner = GetActiveWindow();
  const ModalScope modal;
  return MessageBoxW(owner, text.c_str(), caption, style | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace

ModalResult messageDlg(const std::wstring& text, DialogType type, DialogButtons buttons) noexcept {
  const wchar_t* caption = L"";
  UINT style = 0;
  switch (type) {
    case DialogType::Warning:
      caption = L"警告";
      style = MB_ICONWARNING;
      break;
  }
  if (buttons == DialogButtons::YesNo) {
    const BoxHook labels(kYesNo);
    return show(text, caption, style | MB_YESNO) == IDYES ? ModalResult::Yes : ModalResult::No;
  }
  const BoxHook labels(kOk);
  show(text, caption, style | MB_OK);
  return ModalResult::Ok;
}

void showMessage(const std::wstring& text) noexcept {
  const BoxHook labels(kOk);
  show(text, Application::instance().title().c_str(), MB_OK);
}

}  // namespace forms
