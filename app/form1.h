#pragma once

#include <array>
#include <exception>
#include <memory>

#include "components/mm_timer.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/glyph_button.h"
#include "forms/handles.h"
#include "forms/label.h"
#include "forms/panel.h"
#include "forms/scroll_bar.h"
#include "forms/tooltip.h"
#include "items/core/config_file.h"
#include "items/core/slots.h"
#include "watcher/core/shake_detector.h"

// The launcher window: the application's main form. A panel with 12 slots
// over the item table, a scroll bar and a status line; it carries the poll
// tick, the startup tick, the shake detector's state and the pop-up switch.
class TForm1 : public forms::Form {
 public:
  TForm1();
  ~TForm1() override;

  components::TMMTimer Timer2;                    // the poll tick
  components::TMMTimer MMTimer1;                  // the one-shot startup tick
  forms::MenuItem N7{L"表示を無効にする", true};  // checked: never pop up
  jostlebar::ItemTable items;

 private:
  forms::UniqueFont font_;
  forms::UniqueFont statusFont_;
  forms::Tooltip tooltip_;

 public:
  forms::Panel Panel1;
  forms::ScrollBar ScrollBar1;
  forms::Label Label1;  // the status line
  forms::Label Label2;  // invisible switch of the status line's mode
  [[nodiscard]] forms::GlyphButton& BitBtn(int slot) { return *slots_[static_cast<std::size_t>(slot - 1)]; }

  // Startup and shutdown.
  void FormCreate();
  void MMTimer1Timer(components::TMMTimer& sender);
  [[nodiscard]] bool FormCloseQuery();
  void FormClose();

  // The poll tick.
  void Timer2Timer(components::TMMTimer& sender);

  // Visibility.
  void inilan();
  void FormClick();
  void FormDeactivate();

  // Slots, paging and icons.
  void icoview();
  void FormShow();
  void ScrollBar1Change();
  void FormMouseWheelUp();
  void FormMouseWheelDown();

  // Status line.
  void Label2Click();
  [[nodiscard]] int statusMode() const noexcept { return statusMode_; }

  // Configuration file.
  void iniread();
  void iniwri();

 protected:
  [[nodiscard]] bool onCloseQuery() override { return FormCloseQuery(); }
  void onClose() override { FormClose(); }
  void onShow() override { FormShow(); }
  void onClick() override { FormClick(); }
  void onDeactivate() override { FormDeactivate(); }
  void onMouseWheelUp() override { FormMouseWheelUp(); }
  void onMouseWheelDown() override { FormMouseWheelDown(); }

 private:
  void popUpAt(jostlebar::Point pointer);
  void refreshStatus();
  void wheelStep(int rows);

  std::array<std::unique_ptr<forms::GlyphButton>, jostlebar::kSlotCount> slots_;
  // Whether each slot's glyph has been painted before.
  std::array<bool, jostlebar::kSlotCount> glyphPainted_{};
  jostlebar::ShakeDetector detector_;
  SYSTEMTIME clockShown_{};  // the second the status line shows
  int statusLeft_ = -1;      // where the status line was last placed
  bool wheelLock_ = false;
  int statusMode_ = 0;
};

extern TForm1* Form1;

// True when the path names an existing folder or file.
[[nodiscard]] bool PathExists(const std::wstring& path);
