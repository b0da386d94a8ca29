#pragma once

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/label.h"

// The settings dialog: poll interval, travel threshold and vertical tolerance.
class TForm2 : public forms::Form {
 public:
  TForm2();

  forms::TrackBar TrackBar1{10, 300, 50};
  forms::TrackBar TrackBar2{20, 500, 100};
  forms::TrackBar TrackBar3{5, 50, 20};

 private:
  forms::UniqueFont font_;

 public:
  forms::Label Label6;
  forms::Label Label10;
  forms::Label Label14;
};

extern TForm2* Form2;
