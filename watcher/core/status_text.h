#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jostlebar {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The status line's clock: "yyyy/mm/dd(ddd)　hh:nn:ss" with the locale's
// abbreviated weekday, an ideographic space and fixed separators.
[[nodiscard]] std::u16string clockText(const LocalTime& time, std::u16string_view weekday);

// The status line's free-resources text.
[[nodiscard]] std::u16string resourcesText(std::int32_t system, std::int32_t gdi, std::int32_t user);

// Left edge that ends a text `textWidth` wide 5 pixels before the right edge
// of a window `windowWidth` wide.
[[nodiscard]] constexpr int statusLeft(int windowWidth, int textWidth) noexcept { return windowWidth - textWidth - 5; }

}  // namespace jostlebar
