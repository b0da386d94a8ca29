#include "items/launcher_items.h"

LauncherItems::LauncherItems(ItemsHost& launcher, jostlebar::ShakeSettings& settings, forms::Panel& panel,
                             forms::ScrollBar& scrollBar, forms::Tooltip& tooltip)
    : launcher_(launcher), settings_(settings), grid_(panel, scrollBar, tooltip, table_) {}
