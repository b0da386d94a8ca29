#include "settings/form2.h"

#include <string>

#include "app/form1.h"
#include "app/texts.h"
#include "settings/core/centring.h"

TForm2* Form2 = nullptr;

namespace {

namespace texts = jostlebar::texts;
using forms::boundsOf;

// Room for the widest value label ("500dpi" at 368) in any Japanese UI font;
// with narrower fonts the right edge is blank by a few pixels.
constexpr int kClientWidth = 410;

constexpr COLORREF kBannerColour = RGB(60, 56, 84);

forms::LabelStyle dialogText(HFONT font) { return {font, 0, true, GetSysColor(COLOR_BTNFACE), true}; }

forms::LabelStyle bannerText(HFONT font) { return {font, kBannerColour, false, GetSysColor(COLOR_BTNFACE), true}; }

forms::TrackBarDesign sliderFor(jostlebar::ValueRange range, int designed, int frequency) {
  return {range.low, range.high, designed, frequency, 5, 20};
}

// Digits widen one to one; std::to_wstring would bring the C library's wide
// printf into the program.
std::wstring withUnit(std::int64_t value, const wchar_t* unit) {
  const std::string digits = std::to_string(value);
  return std::wstring(digits.begin(), digits.end()) + unit;
}

}  // namespace

TForm2::TForm2(jostlebar::ShakeSettings& settings)
    : forms::Form({texts::kSettingsTitle, 0, 0, kClientWidth, 167, forms::BorderStyle::Dialog, false, true}),
      settings_(settings),
      font_(forms::makeUiFont(12)),
      endFont_(forms::makeUiFont(15)),
      bannerFont_(forms::makeUiFont(19, true, true)),
      Label2("Label2", handle(), boundsOf(8, 8, 46, 12), dialogText(font_.get()), texts::kShakeSpeed),
      Label3("Label3", handle(), boundsOf(72, 8, 29, 15), dialogText(endFont_.get()), texts::kFast),
      TrackBar1("TrackBar1", handle(), boundsOf(104, 0, 209, 33),
                sliderFor(jostlebar::kPollIntervalRange, settings.pollInterval(), 10)),
      Label4("Label4", handle(), boundsOf(320, 8, 29, 15), dialogText(endFont_.get()), texts::kSlow),
      Label6("Label6", handle(), boundsOf(366, 8, 0, 12), dialogText(font_.get())),
      Label7("Label7", handle(), boundsOf(8, 48, 36, 12), dialogText(font_.get()), texts::kTravel),
      Label8("Label8", handle(), boundsOf(64, 48, 40, 15), dialogText(endFont_.get()), texts::kSmall),
      TrackBar2("TrackBar2", handle(), boundsOf(104, 40, 209, 33),
                sliderFor(jostlebar::kThresholdRange, settings.threshold(), 25)),
      Label9("Label9", handle(), boundsOf(320, 48, 42, 15), dialogText(endFont_.get()), texts::kLarge),
      Label10("Label10", handle(), boundsOf(368, 48, 0, 12), dialogText(font_.get())),
      Label11("Label11", handle(), boundsOf(8, 96, 41, 12), dialogText(font_.get()), texts::kVerticalWander),
      Label12("Label12", handle(), boundsOf(64, 96, 40, 15), dialogText(endFont_.get()), texts::kSmall),
      TrackBar3("TrackBar3", handle(), boundsOf(104, 88, 209, 33),
                sliderFor(jostlebar::kToleranceRange, settings.tolerance(), 5)),
      Label13("Label13", handle(), boundsOf(320, 96, 42, 15), dialogText(endFont_.get()), texts::kLarge),
      Label14("Label14", handle(), boundsOf(368, 96, 0, 12), dialogText(font_.get())),
      Label1("Label1", handle(), boundsOf(8, 144, 139, 19), bannerText(bannerFont_.get()), texts::kSettingsBanner),
      Button1("Button1", handle(), boundsOf(320, 136, 75, 25), font_.get(), texts::kApply) {
  setIcon(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
  setTabOrder({&TrackBar1, &Button1, &TrackBar2, &TrackBar3});
  TrackBar1.onChange = [this] { TrackBar1Change(); };
  TrackBar2.onChange = [this] { TrackBar2Change(); };
  TrackBar3.onChange = [this] { TrackBar3Change(); };
  Button1.onClick = [this] { Button1Click(); };
}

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

void TForm2::Button1Click() {
  Form1->Timer2.setInterval(static_cast<std::uint32_t>(TrackBar1.position()));
  Form1->Timer2.setEnabled(true);
  Form1->iniwri();
  hide();
}

void TForm2::FormShow() {
  const int top = jostlebar::centredStart(GetSystemMetrics(SM_CYSCREEN), height());
  const int left = jostlebar::centredStart(GetSystemMetrics(SM_CXSCREEN), width());
  setTopLeft(left, top);
}

void TForm2::FormHide() {
  if (Form1 != nullptr) Form1->Timer2.setEnabled(true);
}

void TForm2::FormClose() {
  if (Form1 != nullptr) Form1->Timer2.setEnabled(true);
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
