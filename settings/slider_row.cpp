/*
 * Builds the five controls of one dialog row from its table row and keeps the value label in step
 * with the slider. show takes its number from the program, showPosition from the slider.
 */
#include "settings/slider_row.h"

#include <string>

#include "forms/text.h"

namespace {

using forms::boundsOf;

constexpr int kSliderLeft = 104;
constexpr int kSliderWidth = 209;
constexpr int kSliderHeight = 33;
constexpr int kHighEndLeft = 320;
// Measured from the slider's top, not its bottom: in a row at 40 the texts start at 48, beside the
// slider.
constexpr int kTextBelowSlider = 8;

forms::LabelStyle dialogText(const forms::Font& font) { return {&font, 0, true, GetSysColor(COLOR_BTNFACE), true}; }

// The names the dialog's controls have always had.
std::string controlName(const jostlebar::SettingRow& row, std::size_t part) {
  // The table must list the names in the order the constructor asks for them: name, low end,
  // slider, high end, value.
  return std::string(row.layout.controlNames[part]);
}

// Digits widen one to one; std::to_wstring would bring the C library's wide
// printf into the program.
std::wstring withUnit(std::int64_t number, std::u16string_view unit) {
  const std::string digits = std::to_string(number);
  return std::wstring(digits.begin(), digits.end()) + forms::toWide(unit);
}

}  // namespace

// The table row is kept by reference and must outlive this object. The value label gets no caption
// here; show or showPosition fills it.
SliderRow::SliderRow(HWND parent, const jostlebar::SettingRow& row, int position, Fonts fonts)
    : row_(row),
      name(controlName(row, 0), parent, boundsOf(8, row.layout.top + kTextBelowSlider, row.layout.nameWidth, 12),
           dialogText(fonts.text), forms::toWide(row.name)),
      lowEnd(controlName(row, 1), parent,
             boundsOf(row.layout.lowLeft, row.layout.top + kTextBelowSlider, row.layout.lowWidth, 15),
             dialogText(fonts.ends), forms::toWide(row.lowEnd)),
      slider(controlName(row, 2), parent, boundsOf(kSliderLeft, row.layout.top, kSliderWidth, kSliderHeight),
             {row.range.low, row.range.high, position, row.step, 5, 20}),
      highEnd(controlName(row, 3), parent,
              boundsOf(kHighEndLeft, row.layout.top + kTextBelowSlider, row.layout.highWidth, 15),
              dialogText(fonts.ends), forms::toWide(row.highEnd)),
      value(controlName(row, 4), parent, boundsOf(row.layout.valueLeft, row.layout.top + kTextBelowSlider, 0, 12),
            dialogText(fonts.text)) {}

void SliderRow::show(std::int32_t shown) {
  slider.setPosition(shown);
  // Uses the given number, not the slider's position, which may stop short of it.
  value.setCaption(withUnit(shown, row_.unit));
}

void SliderRow::showPosition() { value.setCaption(withUnit(slider.position(), row_.unit)); }
