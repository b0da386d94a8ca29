#include "app/program.h"

#include "app/form1.h"
#include "app/texts.h"
#include "forms/application.h"
#include "items/form3.h"
#include "settings/form2.h"

Program::Program() {
  auto& app = forms::Application::instance();
  app.initialize();
  app.setTitle(jostlebar::texts::kApplicationTitle);
  try {
    form1_ = std::make_unique<TForm1>(settings_);
    Form1 = form1_.get();
    form2_ = std::make_unique<TForm2>(settings_);
    Form2 = form2_.get();
    form3_ = std::make_unique<TForm3>();
    Form3 = form3_.get();
    form1_->loaded();
  } catch (...) {
    destroyForms();
    throw;
  }
}

Program::~Program() { destroyForms(); }

void Program::destroyForms() noexcept {
  if (form1_) {
    form1_->Timer2.setEnabled(false);
    form1_->MMTimer1.setEnabled(false);
  }
  Form3 = nullptr;
  form3_.reset();
  Form2 = nullptr;
  form2_.reset();
  Form1 = nullptr;
  form1_.reset();
}
