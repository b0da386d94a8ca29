#pragma once

#include <cstdint>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/label.h"
#include "settings/core/shake_settings.h"

// The settings dialog: poll interval, travel threshold and vertical
// tolerance. Its sliders edit the live settings: a move is in force at once.
class TForm2 : public forms::Form {
 public:
  explicit TForm2(jostlebar::ShakeSettings& settings);

  forms::TrackBar TrackBar1;
  forms::TrackBar TrackBar2;
  forms::TrackBar TrackBar3;

 private:
  jostlebar::ShakeSettings& settings_;
  forms::UniqueFont font_;

 public:
  forms::Label Label6;
  forms::Label Label10;
  forms::Label Label14;

  // The user moved a slider: the setting and its label follow.
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();

  // Puts the settings in force into the sliders and their labels, as the
  // program (not the user) sets them. The poll interval's label shows
  // `intervalInUse`, the period the timer runs with, even where the slider
  // cannot reach it.
  void showSettings(std::uint32_t intervalInUse);
  // The poll interval alone, as opening the dialog sets it.
  void showInterval(std::uint32_t intervalInUse);
};

extern TForm2* Form2;
