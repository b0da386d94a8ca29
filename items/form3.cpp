#include "items/form3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : forms::Form({L"アイテム設定", 289, 129, 406, 96, forms::BorderStyle::Dialog, false}) {}
