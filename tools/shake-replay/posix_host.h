#pragma once

#include "tools/shake-replay/host.h"

namespace jostlebar::replay {

// Natively no launcher runs; tests override launcherRunning(). The ANSI text
// is taken byte for byte: the tool changes only ASCII lines, and an unchanged
// line is written back from the bytes it was read from.
class PosixHost : public Host {
 public:
  [[nodiscard]] bool launcherRunning() const override { return false; }
  [[nodiscard]] std::optional<std::string> readFile(const std::string& path) const override;
  [[nodiscard]] bool exists(const std::string& path) const override;
  // Read-only as Windows would see it: no write permission for anyone, or
  // none for us (root may write anywhere, but is not meant to here).
  [[nodiscard]] bool readOnly(const std::string& path) const override;
  void replaceFile(const std::string& path, const std::string& bytes) const override;
  [[nodiscard]] const TextCodec& codec() const override;
};

}  // namespace jostlebar::replay
