// The poll tick: keeps the period in step with the settings, refreshes the
// status line, samples the pointer and pops the launcher window up on a shake.
#include "app/form1.h"
#include "forms/application.h"
#include "settings/form2.h"

void TForm1::Timer2Timer(components::TMMTimer&) {
  grid_.unlockWheel();
  // Nobody reads a hidden clock; the window brings it up to date as it shows.
  if (visible()) status_.refresh(width());
  Timer2.setInterval(static_cast<std::uint32_t>(settings_.pollInterval()));
  if (const auto pointer = shakeWatch_.sample(Form2->visible())) popUpAt(*pointer);
}

void TForm1::popUpAt(jostlebar::Point pointer) {
  const jostlebar::Size screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const jostlebar::Point topLeft = jostlebar::placePopup(pointer, {width(), height()}, screen);
  setTopLeft(topLeft.x, topLeft.y);

  auto& app = forms::Application::instance();
  app.restore();
  show();
  UpdateWindow(handle());
  ShowWindow(app.handle(), SW_HIDE);
  SendMessageW(handle(), WM_NEXTDLGCTL, 0, 0);
  SendMessageW(handle(), WM_NEXTDLGCTL, static_cast<WPARAM>(-1), 0);
}
