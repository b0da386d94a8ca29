#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/handles.h"
#include "items/core/config_file.h"

// The icons the slots show, one kept for each item of the table: an item's
// icon is looked up again only when its path or its file's last write time
// has changed since, so that a pop-up of unchanged slots reads nothing from
// disk but the write times. A kept icon is freed when its item changes and
// with the store.
class IconStore {
 public:
  // The icon of item `index`, whose path is `path`; null for none.
  [[nodiscard]] HICON icon(std::size_t index, const std::u16string& path);
  // The size of the icons looked up from now on; a change drops every kept
  // icon, so each is looked up again at the new size.
  void setIconSize(int size) noexcept;
  // How many look-ups the store has made, for tests and benchmarks.
  [[nodiscard]] std::size_t lookUps() const noexcept { return lookUps_; }

 private:
  struct Entry {
    std::u16string path;
    std::optional<std::uint64_t> written;  // none: the path names nothing
    forms::UniqueIcon icon;
    bool filled = false;
  };
  std::array<Entry, jostlebar::kItemCount> entries_;
  std::size_t lookUps_ = 0;
  int size_ = 0;
};
