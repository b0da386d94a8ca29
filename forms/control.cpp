#include "forms/control.h"

#include "forms/names.h"

namespace forms {

const wchar_t* Control::className() {
  static const WindowClass wc(names::kControlClass, 0, nullptr);
  return wc.name();
}

Control::Control(std::string name, HWND parent, RECT bounds, DWORD style, DWORD exStyle) : name_(std::move(name)) {
  create({className(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, exStyle, bounds, parent});
}

Control::Control(Subclassed, std::string name, const wchar_t* systemClass, HWND parent, RECT bounds, DWORD style)
    : name_(std::move(name)), subclassed_(true) {
  create({systemClass, L"", WS_CHILD | WS_VISIBLE | style, 0, bounds, parent, true});
}

RECT Control::boundsInParent() const noexcept {
  RECT r{};
  GetWindowRect(handle(), &r);
  MapWindowPoints(nullptr, GetParent(handle()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int Control::width() const noexcept {
  const RECT r = boundsInParent();
  return r.right - r.left;
}

int Control::height() const noexcept {
  const RECT r = boundsInParent();
  return r.bottom - r.top;
}

void Control::setBounds(int left, int top, int width, int height) noexcept {
  MoveWindow(handle(), left, top, width, height, TRUE);
}

void Control::setLeft(int left) noexcept {
  const RECT r = boundsInParent();
  if (r.left != left) setBounds(left, r.top, r.right - r.left, r.bottom - r.top);
}

LRESULT Control::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (subclassed_) {
    if (message == WM_RBUTTONDOWN && onMouseDown) onMouseDown(MouseButton::Right, at);
    if (message == WM_LBUTTONDOWN && onMouseDown) onMouseDown(MouseButton::Left, at);
    return defaultHandling(message, wParam, lParam);
  }
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(handle(), &ps);
      paint(dc);
      EndPaint(handle(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      pressed_ = true;
      SetCapture(handle());
      if (onMouseDown) onMouseDown(MouseButton::Left, at);
      return 0;
    case WM_LBUTTONUP:
      if (pressed_) {
        pressed_ = false;
        ReleaseCapture();
        RECT client{};
        GetClientRect(handle(), &client);
        if (PtInRect(&client, at)) click();
      }
      return 0;
    case WM_CAPTURECHANGED:
      pressed_ = false;
      break;
    case WM_RBUTTONDOWN:
      if (onMouseDown) onMouseDown(MouseButton::Right, at);
      return 0;
    case WM_MBUTTONDOWN:
      if (onMouseDown) onMouseDown(MouseButton::Middle, at);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // A scroll bar reports to its parent; hand the report back to it.
      if (Window* child = Window::fromHandle(reinterpret_cast<HWND>(lParam)); child != nullptr && child != this) {
        return SendMessageW(child->handle(), messages::kReflectedMessage + message, wParam, lParam);
      }
      break;
    default:
      break;
  }
  return defaultHandling(message, wParam, lParam);
}

Control* controlAtScreenPoint(POINT screen) noexcept {
  HWND top = WindowFromPoint(screen);
  if (top == nullptr) return nullptr;
  top = GetAncestor(top, GA_ROOT);
  if (Window::fromHandle(top) == nullptr) return nullptr;
  HWND current = top;
  for (;;) {
    POINT client = screen;
    ScreenToClient(current, &client);
    HWND child = ChildWindowFromPointEx(current, client, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == current) break;
    current = child;
  }
  return dynamic_cast<Control*>(Window::fromHandle(current));
}

}  // namespace forms
