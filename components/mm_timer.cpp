#include "components/mm_timer.h"

#include <mmsystem.h>

#include "forms/messages.h"

namespace components {
namespace {

const forms::WindowClass& tickWindowClass() {
  static const forms::WindowClass wc(L"JostlebarTimerWindow", 0, nullptr);
  return wc;
}

}  // namespace

class TMMTimer::TickWindow : public forms::Window {
 public:
  explicit TickWindow(TMMTimer& owner) : owner_(owner) {
    create({tickWindowClass().name(), L"", 0, 0, RECT{}, HWND_MESSAGE});
  }

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == forms::messages::kTimerTick) {
      owner_.deliverTick(static_cast<std::uint32_t>(lParam));
      return 0;
    }
    return defaultHandling(message, wParam, lParam);
  }
  TMMTimer& owner_;
};

TMMTimer::TMMTimer() : window_(std::make_unique<TickWindow>(*this)) {}

TMMTimer::~TMMTimer() {
  enabled_ = false;
  disarm();
}

void TMMTimer::setEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  updateTimer();
}

void TMMTimer::setInterval(std::uint32_t value) {
  if (value == interval_) return;
  interval_ = value;
  updateTimer();
}

void TMMTimer::loaded() { updateTimer(); }

void TMMTimer::disarm() noexcept {
  if (eventId_ == 0) return;
  // Synchronous kill: once it returns no callback of the old event runs, so
  // whatever it posted carries a stale generation and is dropped on arrival.
  timeKillEvent(eventId_);
  eventId_ = 0;
  generation_.fetch_add(1, std::memory_order_acq_rel);
  tickPending_.store(false, std::memory_order_release);
}

void TMMTimer::updateTimer() {
  disarm();
  if (!enabled_ || interval_ == 0 || !onTimer_) return;
  eventId_ = timeSetEvent(interval_, interval_, &TMMTimer::timerCallback, reinterpret_cast<DWORD_PTR>(this),
                          TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
  if (eventId_ == 0) throw EMMTimerError();
}

void CALLBACK TMMTimer::timerCallback(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) noexcept {
  auto* self = reinterpret_cast<TMMTimer*>(user);
  if (self->tickPending_.exchange(true, std::memory_order_acq_rel)) return;  // merged into the waiting tick
  const std::uint32_t generation = self->generation_.load(std::memory_order_acquire);
  if (!PostMessageW(self->window_->handle(), forms::messages::kTimerTick, 0, static_cast<LPARAM>(generation))) {
    self->tickPending_.store(false, std::memory_order_release);
  }
}

void TMMTimer::deliverTick(std::uint32_t generation) {
  if (generation != generation_.load(std::memory_order_acquire)) return;
  tickPending_.store(false, std::memory_order_release);
  doTimer();
}

void TMMTimer::doTimer() {
  if (onTimer_) onTimer_(*this);
}

}  // namespace components
