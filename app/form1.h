#pragma once

#include <cstdint>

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
#include "items/items_host.h"
#include "items/launcher_items.h"
#include "settings/core/shake_settings.h"
#include "settings/form2.h"
#include "settings/settings_host.h"
#include "settings/tray_commands.h"
#include "watcher/launcher_view.h"
#include "watcher/poll_watch.h"

// The launcher window: the application's main form. A panel with 12 slots
// over the item table, a scroll bar and a status line; it carries the poll
// tick, the startup tick, both menus and the tray icon. Its handlers forward
// to the concerns that do the work: the items, the poll watch, the tray
// commands. It is what those concerns see of the launcher window.
class TForm1 : public forms::Form, public LauncherView, public ItemsHost, public SettingsHost {
 public:
  // The pop-up switch's check mark is `settings.popUpOff`.
  explicit TForm1(jostlebar::ShakeSettings& settings);
  ~TForm1() override;

  // The concerns, made once the form's controls exist.
  struct Concerns {
    LauncherItems& items;
    PollWatch& watch;
    TrayCommands& tray;
    TForm2& settingsDialog;
  };
  // Hands the handlers their concerns and finishes the window's creation.
  void attach(const Concerns& concerns);
  // Arms both timers; called once every form of the program exists.
  void loaded();

  components::TMMTimer Timer2;    // the poll tick
  components::TMMTimer MMTimer1;  // the one-shot startup tick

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
  forms::UniqueFont font_;
  forms::UniqueFont statusFont_;

 public:
  forms::Tooltip tooltip;  // the slots' hints
  forms::Panel Panel1;
  forms::ScrollBar ScrollBar1;
  forms::Label Label1;  // the status line
  forms::Label Label2;  // invisible switch of the status line's mode
  [[nodiscard]] forms::GlyphButton& BitBtn(int slot) { return items_->grid().button(slot); }

  // Startup and shutdown.
  void FormCreate();
  void MMTimer1Timer(components::TMMTimer& sender);
  [[nodiscard]] bool FormCloseQuery();
  void FormClose() { iniwri(); }

  // The poll tick.
  void Timer2Timer(components::TMMTimer&) { watch_->tick(); }

  // Visibility.
  void inilan();
  void FormClick() { inilan(); }
  void FormDeactivate() { inilan(); }

  // Slots, paging and icons.
  void icoview() { items_->redraw(); }
  void FormShow() { icoview(); }
  void ScrollBar1Change() { icoview(); }
  void FormMouseWheelUp() { items_->grid().wheelStep(-1); }
  void FormMouseWheelDown() { items_->grid().wheelStep(+1); }

  // Status line.
  void Label2Click() { watch_->toggleStatusMode(); }
  [[nodiscard]] int statusMode() const noexcept { return watch_->statusMode(); }

  // Tray menu commands.
  void N7Click() { tray_->togglePopUp(); }
  void N5Click() { tray_->openSettings(); }
  void N10Click() { tray_->showVersion(); }
  void Help1Click() { tray_->openHelp(); }
  void ExitE1Click() { close(); }

  // The item menu; a right click on the background opens the tray menu.
  void BitBtn1MouseDown(forms::MouseButton button) { items_->slotMouseDown(button, PopupMenu2); }
  void Panel1MouseDown(forms::MouseButton button) { tray_->backgroundMouseDown(button); }
  void N8Click() { items_->editRightClicked(); }
  void Delete1Click() { items_->deleteRightClicked(); }
  void N4Click() { tray_->openSettings(); }
  void N1Click() { inilan(); }
  void Exit1Click() { close(); }

  // Launching and dropping.
  void BitBtn1Click() { items_->openUnderPointer(); }
  void WMDropFiles(forms::DroppedFiles& files) { items_->takeDrop(files); }

  // Configuration file.
  void iniread() { items_->load(); }
  void iniwri() { items_->save(); }

  // What the concerns see of the launcher window.
  [[nodiscard]] bool launcherShowing() const noexcept override { return visible(); }
  [[nodiscard]] jostlebar::Size launcherSize() const noexcept override { return {width(), height()}; }
  void popUp(jostlebar::Point topLeft) override;
  void pollTicked() noexcept override { items_->grid().unlockWheel(); }
  [[nodiscard]] HWND launcherHandle() const noexcept override { return handle(); }
  void showLauncher() override { show(); }
  void hideLauncher() noexcept override { hide(); }
  void putLauncherAway() override { inilan(); }
  void resumePolling() override { Timer2.setEnabled(true); }
  void saveSettings() override { iniwri(); }

 protected:
  [[nodiscard]] bool onCloseQuery() override { return FormCloseQuery(); }
  void onClose() override { FormClose(); }
  void onShow() override {
    watch_->launcherShown();
    FormShow();
  }
  void onClick() override { FormClick(); }
  void onDeactivate() override { FormDeactivate(); }
  void onMouseWheelUp() override { FormMouseWheelUp(); }
  void onMouseWheelDown() override { FormMouseWheelDown(); }
  void onDropFiles(forms::DroppedFiles& files) override { WMDropFiles(files); }

 private:
  void buildMenus();

  LauncherItems* items_ = nullptr;
  PollWatch* watch_ = nullptr;
  TrayCommands* tray_ = nullptr;
  TForm2* settingsDialog_ = nullptr;
};
