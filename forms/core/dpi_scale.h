#pragma once

#include <cstdint>

namespace forms {

// Every size a form's design gives is in pixels at 96 DPI.
inline constexpr int kDesignDpi = 96;

// a * b / c rounded half away from zero, as Windows' MulDiv does; -1 when c
// is 0 or the result does not fit, as MulDiv answers.
[[nodiscard]] int mulDiv(int a, int b, int c) noexcept;

// A designed length or coordinate in pixels at `dpi`. Scaling each edge of a
// rectangle (not its size) keeps controls that touch in the design touching.
[[nodiscard]] inline int designToPixels(int design, int dpi) noexcept { return mulDiv(design, dpi, kDesignDpi); }
// Pixels at `dpi` back in 96-DPI units.
[[nodiscard]] inline int pixelsToDesign(int pixels, int dpi) noexcept { return mulDiv(pixels, kDesignDpi, dpi); }

}  // namespace forms
