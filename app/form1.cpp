#include "app/form1.h"

#include <shellapi.h>

#include <string>

#include "forms/application.h"
#include "settings/form2.h"

TForm1* Form1 = nullptr;

namespace {

const forms::FormDesign kLauncherDesign{L"Form1", 409, 156, 296, 154, forms::BorderStyle::None, true};

}  // namespace

TForm1::TForm1() : forms::Form(kLauncherDesign) {
  Timer2.setInterval(50);
  Timer2.setOnTimer([this](components::TMMTimer& t) { Timer2Timer(t); });
  MMTimer1.setInterval(50);
  MMTimer1.setOnTimer([this](components::TMMTimer& t) { MMTimer1Timer(t); });
  Timer2.loaded();
  MMTimer1.loaded();
  FormCreate();
}

TForm1::~TForm1() { DragAcceptFiles(handle(), FALSE); }

void TForm1::FormCreate() {
  wheelLock_ = false;
  statusMode_ = 0;
  DragAcceptFiles(handle(), TRUE);
}

void TForm1::MMTimer1Timer(components::TMMTimer&) {
  auto& app = forms::Application::instance();
  app.minimize();
  setHeight(kPanelHeight);
  setWidth(kPanelWidth);
  MMTimer1.setInterval(0);
  MMTimer1.setEnabled(false);
  iniread();
  icoview();
  const auto interval = Timer2.interval();
  Form2->TrackBar1.setPosition(static_cast<int>(interval));
  Form2->Label6.setCaption(std::to_wstring(interval) + L"ms");
  Form2->Label10.setCaption(std::to_wstring(Form2->TrackBar2.position()) + L"dpi");
  Form2->Label14.setCaption(std::to_wstring(Form2->TrackBar3.position()) + L"dpi");
  ShowWindow(app.handle(), SW_HIDE);
  N7.setChecked(false);
  inilan();
}

bool TForm1::FormCloseQuery() {
  Timer2.setEnabled(false);
  MMTimer1.setEnabled(false);
  return true;
}

void TForm1::FormClose() { iniwri(); }

void TForm1::inilan() {
  icoview();
  hide();
  ShowWindow(forms::Application::instance().handle(), SW_HIDE);
}

// The slots and the configuration file come with the item table.
void TForm1::icoview() {}
void TForm1::iniread() {}
void TForm1::iniwri() {}
