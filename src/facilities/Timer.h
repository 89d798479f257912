#pragma once
// The cooldown countdown of a timed facility (the car, the rocket launcher, the sniper post), on
// a text label of the facility's timer canvas. It shows the cooldown left as minutes and seconds
// and takes it from the facility's timer asset, which keeps it for the rest of the run. The very
// first purchase of the facility, ever, makes it ready at once.
#include <string>

#include "facilities/FacilitySettings.h"
#include "persistence/Keys.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphics.h"

namespace facilities {

class Timer final : public tl::Component {
 public:
  static constexpr keys::IntKeyPrefix IsOpenedFirstTimePrefsId = keys::OpenedFirstTime;
  std::string_view typeName() const override { return "Timer"; }

  // Level data
  float time = 90;  // replaced at start by the asset's cooldown left
  tl::SettingsRef<TimerScriptableObject> _timerScriptableObject;
  int id = 0;  // suffix of the saved first-opening key

  float TimeValue() const { return time; }
  void SetTimeValue(float value) { time = value; }
  TimerScriptableObject* GetTimerScriptableObject() const { return _timerScriptableObject.asset.get(); }
  bool IsFirstTime() const { return isFirstTime; }
  // Set by the facility's pay zone when the facility is bought.
  void SetIsFirstTime(bool value) { isFirstTime = value; }
  int IsOpenedFirstTime() const { return isOpenedFirstTime; }
  // Stored and written under "OpenedFirstTime" + id.
  void SetIsOpenedFirstTime(int value);

  // The facility is ready when no cooldown is left.
  bool IsReady() const { return time <= 0; }
  // Starts a cooldown of `seconds` on this timer and its asset.
  void StartCooldown(float seconds);

  // "mm:ss" of a cooldown left (a negative one shows 00:00; minutes go past 59, up to 999999:59,
  // where longer ones are held).
  static std::string FormatTime(float seconds);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  void show();

  bool isFirstTime = false;
  bool isSwitched = false;
  int isOpenedFirstTime = 0;
  tl::Label* label_ = nullptr;
};

// Fills its image as the cooldown of its timer runs out: empty right after a cooldown starts,
// full when the facility is ready.
class TimeFillingImage final : public tl::Component {
 public:
  std::string_view typeName() const override { return "TimeFillingImage"; }

  // Level data
  tl::Ref<Timer> timer;
  tl::Ref<tl::Image> image;
  tl::SettingsRef<TimerScriptableObject> _timerScriptableObject;

  float valuePerOneTimeValue = 0;

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace facilities
