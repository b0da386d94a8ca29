#include "forms/form.h"

#include "forms/application.h"

namespace forms {
namespace {

DWORD styleFor(const FormDesign& d) {
  return d.border == BorderStyle::None ? WS_POPUP | WS_CLIPCHILDREN
                                       : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN;
}

DWORD exStyleFor(const FormDesign& d) {
  return (d.stayOnTop ? WS_EX_TOPMOST : 0) | (d.border == BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : 0);
}

RECT outerBounds(const FormDesign& d) {
  RECT r{d.left, d.top, d.left + d.clientWidth, d.top + d.clientHeight};
  AdjustWindowRectEx(&r, styleFor(d), FALSE, exStyleFor(d));
  return RECT{d.left, d.top, d.left + (r.right - r.left), d.top + (r.bottom - r.top)};
}

const WindowClass& formClass() {
  static const WindowClass wc(L"JostlebarForm", CS_DBLCLKS,
                              reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  return wc;
}

}  // namespace

Form::Form(const FormDesign& design) {
  Application& app = Application::instance();
  app.initialize();
  create({formClass().name(), design.caption, styleFor(design), exStyleFor(design), outerBounds(design), app.handle()});
  app.formCreated(*this);
}

void Form::show() {
  ShowWindow(handle(), SW_SHOW);
  bringToFront();
}

void Form::hide() noexcept { ShowWindow(handle(), SW_HIDE); }

bool Form::visible() const noexcept { return IsWindowVisible(handle()) != FALSE; }

void Form::bringToFront() noexcept {
  SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Form::close() {
  if (!onCloseQuery()) return;
  onClose();
  Application& app = Application::instance();
  if (app.mainForm() == this) {
    app.terminate();
  } else {
    hide();
  }
}

RECT Form::bounds() const noexcept {
  RECT r{};
  GetWindowRect(handle(), &r);
  return r;
}

int Form::width() const noexcept {
  const RECT r = bounds();
  return r.right - r.left;
}

int Form::height() const noexcept {
  const RECT r = bounds();
  return r.bottom - r.top;
}

void Form::setWidth(int width) noexcept {
  SetWindowPos(handle(), nullptr, 0, 0, width, height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setHeight(int height) noexcept {
  SetWindowPos(handle(), nullptr, 0, 0, width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setTopLeft(int left, int top) noexcept {
  SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::moveFocus(bool backwards) noexcept {
  HWND next = GetNextDlgTabItem(handle(), GetFocus(), backwards ? TRUE : FALSE);
  SetFocus(next != nullptr ? next : handle());
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      close();
      return 0;
    case WM_QUERYENDSESSION:
      return onCloseQuery() ? TRUE : FALSE;
    case WM_SHOWWINDOW:
      if (lParam == 0) {
        if (wParam != FALSE) {
          onShow();
        } else {
          onHide();
        }
      }
      break;
    case WM_NEXTDLGCTL:
      moveFocus(wParam != 0);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE && lParam != 0) {
        DWORD pid = 0;
        GetWindowThreadProcessId(reinterpret_cast<HWND>(lParam), &pid);
        if (pid == GetCurrentProcessId()) onDeactivate();
      }
      break;
    case WM_LBUTTONUP:
      onClick();
      break;
    default:
      break;
  }
  return defaultHandling(message, wParam, lParam);
}

}  // namespace forms
