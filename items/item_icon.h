#pragma once

#include <string>

#include "forms/handles.h"

// The icon a slot shows for an item's path, or none: a program's own first
// icon; for anything else that exists, the icon of the program that opens it,
// or else the shell's icon for it (folders, documents of no known type).
// `size` pixels wide and high; the system's icon size when not given or 0.
[[nodiscard]] forms::UniqueIcon itemIcon(const std::u16string& path);
[[nodiscard]] forms::UniqueIcon itemIcon(const std::u16string& path, int size);
