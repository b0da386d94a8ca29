#include "watcher/poll_watch.h"

#include <windows.h>

void PollWatch::tick() {
  launcher_.pollTicked();
  // Nobody reads a hidden clock; the launcher brings it up to date as it shows.
  if (launcher_.launcherShowing()) status_.refresh(launcher_.launcherSize().width);
  settings_.settlePollInterval();
  if (const auto pointer = shakes_.sample()) popUpAt(*pointer);
}

void PollWatch::popUpAt(jostlebar::Point pointer) {
  const jostlebar::Size screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  launcher_.popUp(jostlebar::placePopup(pointer, launcher_.launcherSize(), screen));
}
