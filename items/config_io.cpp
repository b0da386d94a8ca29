// Loading and saving the item table and the settings.
#include "items/config_store.h"
#include "items/launcher_items.h"

void LauncherItems::load() {
  const jostlebar::ConfigValues values = loadConfigFile(configPath());
  table_ = values.items;
  grid_.scrollBar().setPosition(values.scrollPosition);
  settings_.load(values.settings);  // last: the poll timer may refuse the interval
}

void LauncherItems::save() {
  jostlebar::ConfigValues values;
  values.items = table_;
  values.settings = settings_.values();
  values.scrollPosition = grid_.scrollBar().position();
  saveConfigFile(configPath(), values);
}
