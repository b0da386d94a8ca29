#pragma once

#include <cstdint>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/label.h"
#include "forms/track_bar.h"
#include "settings/core/shake_settings.h"

// The settings dialog: poll interval, travel threshold and vertical
// tolerance. Its sliders edit the live settings: a move is in force at once.
// Modeless; hidden between uses, never destroyed.
class TForm2 : public forms::Form {
 public:
  explicit TForm2(jostlebar::ShakeSettings& settings);

 private:
  jostlebar::ShakeSettings& settings_;
  forms::UniqueFont font_;        // the form's own
  forms::UniqueFont endFont_;     // the words at the sliders' ends
  forms::UniqueFont bannerFont_;  // Label1

 public:
  forms::Label Label2;
  forms::Label Label3;
  forms::TrackBar TrackBar1;  // poll interval, ms
  forms::Label Label4;
  forms::Label Label6;
  forms::Label Label7;
  forms::Label Label8;
  forms::TrackBar TrackBar2;  // travel threshold, px
  forms::Label Label9;
  forms::Label Label10;
  forms::Label Label11;
  forms::Label Label12;
  forms::TrackBar TrackBar3;  // vertical tolerance, px
  forms::Label Label13;
  forms::Label Label14;
  forms::Label Label1;
  forms::Button Button1;  // "変更"

  // The user moved a slider: the setting and its label follow.
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  // Puts the interval in force and saves everything, then hides.
  void Button1Click();
  // Centres the dialog on the screen as it turns visible.
  void FormShow();
  // Hiding and closing leave the poll tick running; the close box saves
  // nothing and puts no slider back.
  void FormHide();
  void FormClose();

  // Puts the settings in force into the sliders and their labels, as the
  // program (not the user) sets them. The poll interval's label shows
  // `intervalInUse`, the period the timer runs with, even where the slider
  // cannot reach it.
  void showSettings(std::uint32_t intervalInUse);
  // The poll interval alone, as opening the dialog sets it.
  void showInterval(std::uint32_t intervalInUse);

 protected:
  void onShow() override { FormShow(); }
  void onHide() override { FormHide(); }
  void onClose() override { FormClose(); }
};

extern TForm2* Form2;
