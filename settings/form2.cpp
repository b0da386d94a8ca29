#include "settings/form2.h"

#include <string>

#include "app/texts.h"

TForm2* Form2 = nullptr;

namespace {

namespace texts = jostlebar::texts;

forms::LabelStyle dialogText(HFONT font) { return {font, 0, true, GetSysColor(COLOR_BTNFACE), true}; }

forms::TrackBar sliderFor(jostlebar::ValueRange range, int designed) { return {range.low, range.high, designed}; }

std::wstring withUnit(std::int64_t value, const wchar_t* unit) { return std::to_wstring(value) + unit; }

}  // namespace

TForm2::TForm2(jostlebar::ShakeSettings& settings)
    : forms::Form({texts::kSettingsTitle, 0, 0, 405, 167, forms::BorderStyle::Dialog, false}),
      TrackBar1(sliderFor(jostlebar::kPollIntervalRange, settings.pollInterval())),
      TrackBar2(sliderFor(jostlebar::kThresholdRange, settings.threshold())),
      TrackBar3(sliderFor(jostlebar::kToleranceRange, settings.tolerance())),
      settings_(settings),
      font_(forms::makeUiFont(12)),
      Label6("Label6", handle(), forms::boundsOf(366, 8, 0, 12), dialogText(font_.get())),
      Label10("Label10", handle(), forms::boundsOf(368, 48, 0, 12), dialogText(font_.get())),
      Label14("Label14", handle(), forms::boundsOf(368, 96, 0, 12), dialogText(font_.get())) {}

void TForm2::TrackBar1Change() {
  settings_.setPollInterval(TrackBar1.position());
  Label6.setCaption(withUnit(TrackBar1.position(), texts::kMillisecondsSuffix));
}

void TForm2::TrackBar2Change() {
  settings_.setThreshold(TrackBar2.position());
  Label10.setCaption(withUnit(TrackBar2.position(), texts::kPixelsSuffix));
}

void TForm2::TrackBar3Change() {
  settings_.setTolerance(TrackBar3.position());
  Label14.setCaption(withUnit(TrackBar3.position(), texts::kPixelsSuffix));
}

void TForm2::showInterval(std::uint32_t intervalInUse) {
  settings_.setPollInterval(static_cast<int>(intervalInUse));
  TrackBar1.setPosition(settings_.pollInterval());
  Label6.setCaption(withUnit(intervalInUse, texts::kMillisecondsSuffix));
}

void TForm2::showSettings(std::uint32_t intervalInUse) {
  showInterval(intervalInUse);
  TrackBar2.setPosition(settings_.threshold());
  TrackBar3.setPosition(settings_.tolerance());
  Label10.setCaption(withUnit(settings_.threshold(), texts::kPixelsSuffix));
  Label14.setCaption(withUnit(settings_.tolerance(), texts::kPixelsSuffix));
}
