#pragma once

#include <cstddef>

#include "forms/dropped_files.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"
#include "forms/scroll_bar.h"
#include "forms/shift_state.h"
#include "forms/tooltip.h"
#include "items/core/config_file.h"
#include "items/items_host.h"
#include "items/slot_grid.h"
#include "settings/core/shake_settings.h"

// Edits one item of the table; the item settings dialog is one.
class ItemEditor {
 public:
  virtual void editItem(std::size_t index) = 0;

 protected:
  ~ItemEditor() = default;
};

// The launcher's items: the table, the slots that show it, opening an item,
// taking a dropped file, the item menu's commands, and the configuration
// file that keeps the table and the settings.
class LauncherItems {
 public:
  LauncherItems(ItemsHost& launcher, jostlebar::ShakeSettings& settings, forms::Panel& panel,
                forms::ScrollBar& scrollBar, forms::Tooltip& tooltip);

  // Who edits an item chosen with "アイテム設定".
  void setEditor(ItemEditor& editor) noexcept { editor_ = &editor; }

  [[nodiscard]] jostlebar::ItemTable& table() noexcept { return table_; }
  [[nodiscard]] SlotGrid& grid() noexcept { return grid_; }
  void redraw() { grid_.redraw(); }

  // A click on a slot: opens the item it shows, in its working directory.
  void openUnderPointer();
  // A file dropped on the launcher: a free slot takes it, an occupied slot's
  // item opens with it.
  void takeDrop(forms::DroppedFiles& files);

  // A right click on a slot opens `itemMenu` there, for that slot.
  void slotMouseDown(forms::MouseButton button, forms::PopupMenu& itemMenu);
  // "アイテム設定" and "アイテム削除" for the slot last right-clicked.
  void editRightClicked();
  void deleteRightClicked();

  // The configuration file beside the program: the table, the settings and
  // the scroll position. A poll interval the timer refuses is raised once
  // everything else is in place.
  void load();
  void save();

 private:
  ItemsHost& launcher_;
  jostlebar::ShakeSettings& settings_;
  ItemEditor* editor_ = nullptr;
  jostlebar::ItemTable table_{};
  SlotGrid grid_;
  // The control under the pointer at the last right click on a slot.
  const forms::Control* rightClicked_ = nullptr;
};
