#pragma once

#include "watcher/core/shake_detector.h"

namespace jostlebar {

// The values a setting may take; the settings dialog's sliders span them.
struct ValueRange {
  int low;
  int high;
  [[nodiscard]] constexpr int clamp(int value) const noexcept {
    return value < low ? low : (value > high ? high : value);
  }
};

inline constexpr ValueRange kPollIntervalRange{10, 300};  // ms
inline constexpr ValueRange kThresholdRange{20, 500};     // px of sideways travel
inline constexpr ValueRange kToleranceRange{5, 50};       // px of vertical wander

// The live shake settings. The poll tick reads them, the configuration file
// loads and saves them, the settings dialog's sliders write them as they
// move. Until the configuration is loaded they hold the dialog's designed
// positions, and the pop-up stays off.
class ShakeSettings {
 public:
  [[nodiscard]] int pollInterval() const noexcept { return pollInterval_; }
  [[nodiscard]] int threshold() const noexcept { return threshold_; }
  [[nodiscard]] int tolerance() const noexcept { return tolerance_; }
  [[nodiscard]] ShakeRule rule() const noexcept { return {threshold_, tolerance_}; }

  // Each value is kept within its range.
  void setPollInterval(int ms) noexcept { pollInterval_ = kPollIntervalRange.clamp(ms); }
  void setThreshold(int px) noexcept { threshold_ = kThresholdRange.clamp(px); }
  void setTolerance(int px) noexcept { tolerance_ = kToleranceRange.clamp(px); }

  // The tray menu's check mark "pop-up off": while set, no shake shows the
  // launcher. Never saved.
  bool popUpOff = true;

 private:
  int pollInterval_ = 50;
  int threshold_ = 100;
  int tolerance_ = 20;
};

}  // namespace jostlebar
