#pragma once

#include <cstddef>

#include "forms/form.h"

// The item settings dialog: path and working directory of one item.
class TForm3 : public forms::Form {
 public:
  TForm3();

  // Fills the fields with item `index` of the launcher's table and shows the
  // dialog, modeless; the dialog works on that item until opened again.
  void editItem(std::size_t index);

 private:
  std::size_t editedItem_ = 0;
};

extern TForm3* Form3;
