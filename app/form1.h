#pragma once

#include <cstdint>
#include <exception>

#include "components/mm_timer.h"
#include "components/task_tray.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/label.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"
#include "forms/scroll_bar.h"
#include "forms/tooltip.h"
#include "items/core/config_file.h"
#include "items/slot_grid.h"
#include "settings/core/shake_settings.h"
#include "watcher/shake_watch.h"
#include "watcher/status_line.h"

// The launcher window: the application's main form. A panel with 12 slots
// over the item table, a scroll bar and a status line; it carries the poll
// tick and the startup tick. Its handlers forward to the concern that owns
// the state: the slot grid, the status line, the shake watch.
class TForm1 : public forms::Form {
 public:
  explicit TForm1(jostlebar::ShakeSettings& settings);
  ~TForm1() override;

  // Arms both timers; called once every form of the program exists.
  void loaded();

  components::TMMTimer Timer2;    // the poll tick
  components::TMMTimer MMTimer1;  // the one-shot startup tick
  jostlebar::ItemTable items;

  // The tray menu.
  forms::MenuItem N7;  // checked: never pop up
  forms::MenuItem N5;
  forms::MenuItem N6;
  forms::MenuItem N10;
  forms::MenuItem Help1;
  forms::MenuItem N9;
  forms::MenuItem ExitE1;
  forms::PopupMenu PopupMenu1;
  // The item menu.
  forms::MenuItem N8;
  forms::MenuItem Delete1;
  forms::MenuItem N2;
  forms::MenuItem N4;
  forms::MenuItem N3;
  forms::MenuItem N1;
  forms::MenuItem Exit1;
  forms::PopupMenu PopupMenu2;
  components::TTaskTray TaskTray1;

 private:
  jostlebar::ShakeSettings& settings_;
  forms::UniqueFont font_;
  forms::UniqueFont statusFont_;
  forms::Tooltip tooltip_;

 public:
  forms::Panel Panel1;
  forms::ScrollBar ScrollBar1;
  forms::Label Label1;  // the status line
  forms::Label Label2;  // invisible switch of the status line's mode
  [[nodiscard]] forms::GlyphButton& BitBtn(int slot) { return grid_.button(slot); }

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
  void icoview() { grid_.redraw(); }
  void FormShow() { icoview(); }
  void ScrollBar1Change() { icoview(); }
  void FormMouseWheelUp() { grid_.wheelStep(-1); }
  void FormMouseWheelDown() { grid_.wheelStep(+1); }

  // Status line.
  void Label2Click() { status_.toggleMode(); }
  [[nodiscard]] int statusMode() const noexcept { return status_.mode(); }

  // Tray menu commands.
  void N7Click();
  void N5Click() { openSettings(); }
  void N10Click();
  void Help1Click();
  void ExitE1Click() { close(); }

  // The item menu; a right click on the background opens the tray menu.
  void BitBtn1MouseDown(forms::MouseButton button);
  void Panel1MouseDown(forms::MouseButton button);
  void N8Click();
  void Delete1Click();
  void N4Click() { openSettings(); }
  void N1Click() { inilan(); }
  void Exit1Click() { close(); }

  // Launching and dropping.
  void BitBtn1Click();
  void WMDropFiles(forms::DroppedFiles& files);

  // Configuration file.
  void iniread();
  void iniwri();

 protected:
  [[nodiscard]] bool onCloseQuery() override { return FormCloseQuery(); }
  void onClose() override { FormClose(); }
  void onShow() override {
    status_.refresh(width());
    FormShow();
  }
  void onClick() override { FormClick(); }
  void onDeactivate() override { FormDeactivate(); }
  void onMouseWheelUp() override { FormMouseWheelUp(); }
  void onMouseWheelDown() override { FormMouseWheelDown(); }
  void onDropFiles(forms::DroppedFiles& files) override { WMDropFiles(files); }

 private:
  void popUpAt(jostlebar::Point pointer);
  void openSettings();
  void buildMenus();

  // The control under the pointer at the last right click on a slot.
  const forms::Control* rightClicked_ = nullptr;

  SlotGrid grid_;
  StatusLine status_;
  ShakeWatch shakeWatch_;
};

extern TForm1* Form1;
