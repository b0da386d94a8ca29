// Loading and saving the item table and the settings.
#include "app/form1.h"
#include "items/config_store.h"

void TForm1::iniread() {
  const jostlebar::ConfigValues values = loadConfigFile(configPath());
  items = values.items;
  // A refused interval is raised after the other settings are in place.
  std::exception_ptr refused;
  try {
    Timer2.setInterval(static_cast<std::uint32_t>(values.pollInterval));
  } catch (const components::EMMTimerError&) {
    refused = std::current_exception();
  }
  settings_.setThreshold(values.threshold);
  settings_.setTolerance(values.tolerance);
  ScrollBar1.setPosition(values.scrollPosition);
  if (refused) std::rethrow_exception(refused);
}

void TForm1::iniwri() {
  jostlebar::ConfigValues values;
  values.items = items;
  values.pollInterval = static_cast<std::int32_t>(Timer2.interval());
  values.threshold = settings_.threshold();
  values.tolerance = settings_.tolerance();
  values.scrollPosition = ScrollBar1.position();
  saveConfigFile(configPath(), values);
}
