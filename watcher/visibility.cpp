// Putting the launcher window away.
#include "app/form1.h"
#include "forms/application.h"

void TForm1::inilan() {
  icoview();
  hide();
  ShowWindow(forms::Application::instance().handle(), SW_HIDE);
}

void TForm1::FormClick() { inilan(); }

void TForm1::FormDeactivate() { inilan(); }
