#pragma once

#include "components/mm_timer.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "watcher/core/shake_detector.h"

// The launcher window: the application's main form. It carries the poll tick
// and the startup tick, the shake detector's state and the pop-up switch.
class TForm1 : public forms::Form {
 public:
  static constexpr int kPanelWidth = 249;
  static constexpr int kPanelHeight = 97;

  TForm1();
  ~TForm1() override;

  components::TMMTimer Timer2;    // the poll tick
  components::TMMTimer MMTimer1;  // the one-shot startup tick
  forms::MenuItem N7{L"表示を無効にする", true};  // checked: never pop up

  void FormCreate();
  void MMTimer1Timer(components::TMMTimer& sender);
  void Timer2Timer(components::TMMTimer& sender);
  [[nodiscard]] bool FormCloseQuery();
  void FormClose();

  void inilan();
  void icoview();
  void iniread();
  void iniwri();

 protected:
  [[nodiscard]] bool onCloseQuery() override { return FormCloseQuery(); }
  void onClose() override { FormClose(); }

 private:
  void popUpAt(jostlebar::Point pointer);

  jostlebar::ShakeDetector detector_;
  bool wheelLock_ = false;
  int statusMode_ = 0;
};

extern TForm1* Form1;
