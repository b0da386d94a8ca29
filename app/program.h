#pragma once

#include <memory>

#include "settings/core/shake_settings.h"

class TForm1;
class TForm2;
class TForm3;

// The program's one owner of its forms and live settings. Creates the
// application window with its title, then the launcher window, the settings
// dialog and the item settings dialog in this order, and arms the launcher's
// timers only once all three exist, so no tick meets a form not yet made.
// Destroys them in reverse, timers stopped first. The globals Form1..Form3
// point at its forms while it lives.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  [[nodiscard]] jostlebar::ShakeSettings& settings() noexcept { return settings_; }

 private:
  void destroyForms() noexcept;

  jostlebar::ShakeSettings settings_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
};
