/*
 * Counts a cooldown down frame by frame and shows it as a label and a gauge. The timer asset holds
 * the lasting value and Timer::time is a copy refreshed from it; without an asset the timer counts
 * on its own. A saved flag per id lets the first purchase zero the time once. TimeFillingImage
 * reads the timer's time and turns it into a fill share.
 */
#include "facilities/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/SavedState.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace facilities {

namespace {
// Tells one engine's frames from another's: the frame count restarts with every engine.
uint64_t engineRun = 0;
const bool registered = [] {
  tl::statics::registerReset("FacilityTimers", [] { ++engineRun; });
  return true;
}();
}  // namespace

std::string Timer::FormatTime(float seconds) {
  // Longer cooldowns (up to the float range, infinity) are shown at the longest label.
  constexpr double kLongestShown = 999999.0 * 60.0 + 59.0;
  // Clamped before the casts below, as converting infinity or NaN to an integer is undefined.
  // 125.7 s gives 2 minutes and 5 seconds, "02:05"; rounding down makes the last second read 00:00
  // while IsReady() is still false.
  double t = seconds < 0 || std::isnan(seconds) ? 0.0 : std::min(static_cast<double>(seconds), kLongestShown);
  long long minutes = static_cast<long long>(std::floor(t / 60.0));
  long long secs = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
  return buf;
}

void Timer::SetIsOpenedFirstTime(int value) {
  isOpenedFirstTime = value;
  game::savedState().set(IsOpenedFirstTimePrefsId, id, value);
}

// Both copies are written: with the asset left alone, the next onFrame would replace the new time
// by the asset's.
void Timer::StartCooldown(float seconds) {
  time = seconds;
  if (_timerScriptableObject) _timerScriptableObject->currentTime = seconds;
}

void Timer::onCreate() { isOpenedFirstTime = game::savedState().get(IsOpenedFirstTimePrefsId, id, 0); }

void Timer::onStart() {
  label_ = getComponent<tl::Label>();
  if (!label_) tl::log::warning("Timer on '" + gameObject().path() + "': no Label on its object, the time is not shown");
  if (_timerScriptableObject) {
    TimerScriptableObject& asset = *_timerScriptableObject;
    if (std::fabs(asset.time - asset.currentTime) < 0.01f) asset.currentTime = asset.time;
    time = asset.currentTime;
  } else {
    tl::log::warning("Timer on '" + gameObject().path() + "': _timerScriptableObject is not set, it counts its own time");
  }
  // Covers a purchase flagged before start; onFrame covers one flagged later. Only the local time
  // is zeroed, and onFrame then leaves the asset alone, because it counts only while time is above
  // zero.
  if (isFirstTime && isOpenedFirstTime == 0) {
    SetIsOpenedFirstTime(1);
    time = 0;
  }
}

void Timer::onFrame() {
  if (isFirstTime && !isSwitched && isOpenedFirstTime == 0) {
    SetIsOpenedFirstTime(1);
    isSwitched = true;
    time = 0;
  }
  if (time > 0) {
    float dt = engine().time().deltaTime();
    if (_timerScriptableObject) {
      _timerScriptableObject->countDown(dt, engineRun, engine().time().frameCount());
      time = _timerScriptableObject->currentTime;
    } else {
      time -= dt;
    }
  }
  show();
}

void Timer::show() {
  if (label_) label_->text = FormatTime(time);
}

void TimeFillingImage::onStart() {
  if (!timer) tl::log::warning("TimeFillingImage on '" + gameObject().path() + "': timer is not set");
  if (!image) tl::log::warning("TimeFillingImage on '" + gameObject().path() + "': image is not set");
  if (!_timerScriptableObject) {
    tl::log::warning("TimeFillingImage on '" + gameObject().path() + "': _timerScriptableObject is not set");
    return;
  }
  if (_timerScriptableObject->time <= 0) {
    // No cooldown to measure against: the gauge stays full (ready).
    tl::log::warning("TimeFillingImage on '" + gameObject().path() + "': the timer asset '" +
                     _timerScriptableObject.path + "' has no cooldown (time " +
                     std::to_string(_timerScriptableObject->time) + ")");
    return;
  }
  valuePerOneTimeValue = 1.0f / _timerScriptableObject->time;
}

void TimeFillingImage::onFrame() {
  if (!timer || !image) return;
  // With a 90 s cooldown the factor is 1/90, so 90 s left gives 0, 45 s gives 0.5 and 0 s gives 1.
  image->setFillAmount(1.0f - valuePerOneTimeValue * timer->TimeValue());
}

}  // namespace facilities
