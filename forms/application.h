#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "forms/exception.h"
#include "forms/window.h"

namespace forms {

class Form;

// The program's application object: its own hidden top-level window (which
// owns every form and carries the taskbar entry), the title, the main form and
// the message loop.
class Application {
 public:
  static Application& instance();

  void initialize();
  void setTitle(std::wstring title);
  [[nodiscard]] const std::wstring& title() const noexcept { return title_; }
  [[nodiscard]] HWND handle() const noexcept;

  // The first form created becomes the main form; closing it ends the loop.
  void formCreated(Form& form) noexcept;
  [[nodiscard]] Form* mainForm() const noexcept { return mainForm_; }

  void minimize();
  void restore();
  [[nodiscard]] bool minimized() const noexcept { return minimized_; }

  // Shows the main form, then dispatches messages until terminate().
  void run();
  void terminate() noexcept;
  void processMessages();

  // Runs `action` later, when a message loop of this thread (the program's,
  // or a box's or menu's own) comes to it: never inside the call that posts
  // it. `owner` marks it for cancelPosted, which an owner that goes away
  // first calls.
  void post(std::function<void()> action, const void* owner);
  void cancelPosted(const void* owner) noexcept;

  // The error box: application title as caption, error icon, one OK button;
  // the program's other windows are disabled while it is up.
  void showException(const Exception& error) noexcept;
  // The same, once the handler that met the error has finished.
  void showExceptionLater(const Exception& error);

 private:
  Application() = default;
  class TopWindow;
  void showPendingException() noexcept;
  void runPosted(WPARAM id);
  struct Posted {
    WPARAM id;
    const void* owner;
    std::function<void()> action;
  };
  std::unique_ptr<TopWindow> window_;
  std::deque<Exception> pending_;
  std::deque<Posted> posted_;
  WPARAM lastPostedId_ = 0;
  std::wstring title_;
  Form* mainForm_ = nullptr;
  bool minimized_ = false;
  bool terminated_ = false;
};

}  // namespace forms
