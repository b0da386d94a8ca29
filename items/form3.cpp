#include "items/form3.h"

#include "app/texts.h"

TForm3* Form3 = nullptr;

TForm3::TForm3()
    : forms::Form({jostlebar::texts::kItemSettingsTitle, 289, 129, 406, 96, forms::BorderStyle::Dialog, false}) {}

void TForm3::editItem(std::size_t index) {
  editedItem_ = index;
  show();
}
