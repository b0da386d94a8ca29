#include "items/icon_store.h"

#include "forms/text.h"
#include "items/item_icon.h"

namespace {

// The file's last write time, or none when the path names nothing.
std::optional<std::uint64_t> lastWritten(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(forms::toWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

}  // namespace

void IconStore::setIconSize(int size) noexcept {
  if (size == size_) return;
  size_ = size;
  for (Entry& entry : entries_) entry = {};
}

HICON IconStore::icon(std::size_t index, const std::u16string& path) {
  Entry& entry = entries_.at(index);
  if (path.empty()) {
    entry = {};  // a free item shows nothing and keeps nothing
    return nullptr;
  }
  const std::optional<std::uint64_t> written = lastWritten(path);
  if (entry.filled && entry.path == path && entry.written == written) return entry.icon.get();
  entry.icon.reset();  // the old picture goes before the new one is made
  entry.icon = itemIcon(path, size_);
  entry.path = path;
  entry.written = written;
  entry.filled = true;
  ++lookUps_;
  return entry.icon.get();
}
