#pragma once

#include <windows.h>

#include <string>

namespace forms {

// A registered window class, unregistered when the owner goes away.
class WindowClass {
 public:
  WindowClass(const wchar_t* name, UINT style, HBRUSH background, HICON icon = nullptr);
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  [[nodiscard]] const wchar_t* name() const noexcept { return name_; }

 private:
  const wchar_t* name_;
};

// What a window is created with.
struct CreateArgs {
  const wchar_t* className = nullptr;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT bounds{};  // left, top, right, bottom
  HWND parent = nullptr;
  // A system class (a scroll bar, say): its messages pass through
  // handleMessage first and then to the class's own procedure.
  bool systemClass = false;
};

// Owns one window handle and receives its messages. All windows of the
// program share the one window procedure below, which hands each message to
// the object's handleMessage and turns an escaping error into the error box.
class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  [[nodiscard]] HWND handle() const noexcept { return hwnd_; }

  // The object behind one of this program's windows, or null.
  [[nodiscard]] static Window* fromHandle(HWND hwnd) noexcept;

  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

 protected:
  void create(const CreateArgs& args);
  void destroy() noexcept;
  [[nodiscard]] virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  [[nodiscard]] LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

 private:
  HWND hwnd_ = nullptr;
  WNDPROC original_ = nullptr;
};

// A window's text (a control's caption or contents).
[[nodiscard]] std::wstring windowText(HWND hwnd);

}  // namespace forms
