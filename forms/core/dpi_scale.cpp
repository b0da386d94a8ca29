#include "forms/core/dpi_scale.h"

#include <limits>

namespace forms {

int mulDiv(int a, int b, int c) noexcept {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::uint64_t magnitude =
      product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
  const std::uint64_t divisor =
      c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
  const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
  if (quotient > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return -1;
  const auto q = static_cast<std::int64_t>(quotient);
  return static_cast<int>(negative ? -q : q);
}

}  // namespace forms
