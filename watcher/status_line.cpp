// The status line: the clock, or on the Windows 9x family the free resources.
#include "watcher/status_line.h"

#include "forms/application.h"
#include "forms/text.h"
#include "watcher/core/status_text.h"
#include "watcher/free_res.h"

namespace {

std::u16string weekdayName(WORD dayOfWeek) {
  // The locale lists Monday first; SYSTEMTIME counts from Sunday.
  const LCTYPE names[] = {LOCALE_SABBREVDAYNAME7, LOCALE_SABBREVDAYNAME1, LOCALE_SABBREVDAYNAME2,
                          LOCALE_SABBREVDAYNAME3, LOCALE_SABBREVDAYNAME4, LOCALE_SABBREVDAYNAME5,
                          LOCALE_SABBREVDAYNAME6};
  wchar_t buffer[80] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, names[dayOfWeek % 7], buffer, 80);
  return forms::toU16(buffer);
}

std::u16string clockText(const SYSTEMTIME& now) {
  return jostlebar::clockText({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond},
                              weekdayName(now.wDayOfWeek));
}

std::u16string resourcesText() {
  const std::int32_t system = FreeSystemRes();
  const std::int32_t gdi = FreeGDIRes();
  const std::int32_t user = FreeUserRes();
  return jostlebar::resourcesText(system, gdi, user);
}

bool sameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wSecond == b.wSecond && a.wMinute == b.wMinute && a.wHour == b.wHour && a.wDay == b.wDay &&
         a.wMonth == b.wMonth && a.wYear == b.wYear;
}

}  // namespace

void StatusLine::refresh(int formWidth) {
  std::u16string text;
  if (mode_ == Mode::Clock) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Most ticks fall within the second already shown: no new text.
    if (!sameSecond(now, clockShown_) || label_.caption().empty()) {
      clockShown_ = now;
      text = clockText(now);
    }
  } else {
    try {
      text = resourcesText();
    } catch (const forms::Exception& error) {
      // Reported once; the clock comes back and the tick goes on to the shake
      // detection, so the launcher can still be brought up.
      mode_ = Mode::Clock;
      forms::Application::instance().showExceptionLater(error);
      GetLocalTime(&clockShown_);
      text = clockText(clockShown_);
    }
  }
  if (!text.empty()) label_.setCaption(forms::toWide(text));
  const int left = jostlebar::statusLeft(formWidth, label_.textWidth());
  if (left != left_) {
    label_.setLeft(left);
    left_ = left;
  }
}

void StatusLine::toggleMode() {
  if (IsWinNT()) return;
  mode_ = mode_ == Mode::Clock ? Mode::Resources : Mode::Clock;
}
