#include "forms/modal_scope.h"

#include <new>

#include "forms/form.h"

namespace forms {
namespace {

// The boxes run on the window thread, as every handler does.
int boxesUp = 0;

}  // namespace

bool boxShowing() noexcept { return boxesUp > 0; }

ModalScope::ModalScope() noexcept {
  ++boxesUp;
  Form::focusTakenByBox();
  EnumThreadWindows(GetCurrentThreadId(), &ModalScope::collect, reinterpret_cast<LPARAM>(this));
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

ModalScope::~ModalScope() {
  for (HWND window : disabled_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  --boxesUp;
}

BOOL CALLBACK ModalScope::collect(HWND window, LPARAM self) noexcept {
  if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  try {
    reinterpret_cast<ModalScope*>(self)->disabled_.push_back(window);
  } catch (const std::bad_alloc&) {
    return FALSE;  // the windows found so far are still taken care of
  }
  return TRUE;
}

}  // namespace forms
