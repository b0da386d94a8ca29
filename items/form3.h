#pragma once

#include "forms/form.h"

// The item settings dialog: path and working directory of one item.
class TForm3 : public forms::Form {
 public:
  TForm3();
};

extern TForm3* Form3;
