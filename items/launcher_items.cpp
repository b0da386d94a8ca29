#include "items/launcher_items.h"

LauncherItems::LauncherItems(ItemsHost& launcher, jostlebar::ItemTable& table, Configuration& configuration,
                             forms::Panel& panel, forms::ScrollBar& scrollBar, forms::Tooltip& tooltip)
    : launcher_(launcher), configuration_(configuration), table_(table), grid_(panel, scrollBar, tooltip, table_) {}
