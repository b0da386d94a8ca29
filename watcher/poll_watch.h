#pragma once

#include <functional>

#include "components/mm_timer.h"
#include "forms/label.h"
#include "settings/core/shake_settings.h"
#include "watcher/launcher_view.h"
#include "watcher/shake_watch.h"
#include "watcher/status_line.h"
#include "watcher/stay_away.h"

// The full rectangle of the monitor that holds `pointer`, or of the nearest.
[[nodiscard]] jostlebar::Rect monitorAt(jostlebar::Point pointer) noexcept;

// The poll timer's tick: keeps the status line current while the launcher
// shows, samples the pointer and pops the launcher up under it on a shake
// that `stayAway` lets through.
// The timer takes a changed poll interval at its next tick.
class PollWatch {
 public:
  PollWatch(jostlebar::ShakeSettings& settings, components::TMMTimer& timer, LauncherView& launcher,
            forms::Label& statusLabel, StayAway& stayAway) noexcept
      : settings_(settings),
        timer_(timer),
        launcher_(launcher),
        status_(statusLabel),
        shakes_(settings),
        stayAway_(stayAway) {}

  // One poll tick. On the hidden launcher's tick it asks the system only for
  // the pointer and whether the launcher shows.
  void tick();
  // The poll tick runs again, at the interval in force.
  void resume();
  // The launcher has just turned visible: its clock is brought up to date.
  void launcherShown() { status_.refresh(launcher_.launcherSize().width); }

  void showClock() noexcept { status_.showClock(); }
  void toggleStatusMode() { status_.toggleMode(); }
  [[nodiscard]] int statusMode() const noexcept { return status_.mode(); }

  // Where the launcher is kept on a pop-up; replaceable, so that tests can
  // lay out monitors.
  std::function<jostlebar::Rect(jostlebar::Point pointer)> monitorOf = monitorAt;

 private:
  void popUpAt(jostlebar::Point pointer);

  jostlebar::ShakeSettings& settings_;
  components::TMMTimer& timer_;
  LauncherView& launcher_;
  StatusLine status_;
  ShakeWatch shakes_;
  StayAway& stayAway_;
};
