#include "settings/form2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : forms::Form({L"Jostlebar設定", 0, 0, 405, 167, forms::BorderStyle::Dialog, false}) {}
