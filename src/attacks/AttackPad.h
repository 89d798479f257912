#pragma once
// The pad of an opened special attack (the sniper post, the rocket launcher): the leader stands
// on it and lifts the finger to start one run of the attack, if the attack's cooldown timer is
// over. One run per stay on the pad: the next needs the leader to step off and come back. The
// pad flashes its image when a run starts. After a run the attack cools down for its timer's full
// time, except for its first few runs after it opened in an early level, which recharge quickly;
// the number of quick recharges spent is saved, and every later level spends them for good.
#include "persistence/Keys.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
}

namespace facilities {
class Timer;
}

namespace attacks {

class AttackPad : public tl::Component {
 public:
  static constexpr float kQuickRecharge = 5;
  // Written when quick recharges are over for good.
  static constexpr int kQuickRechargesSpent = 5;

  // Level data
  tl::Ref<tl::Image> fillUpgradeImage;  // flashed when a run starts
  tl::Ref<facilities::Timer> timer;     // the set names the timer inside its timer canvas ("timer/label")

  // Run-time state
  bool isReadyToPress = false;  // the leader is on the pad
  bool isPressed = false;       // a run has been started during this stay
  tl::Ref<tl::GameObject> player;

  int FreeTimes() const { return freeTimes; }
  // Stored and written under the attack's key.
  void SetFreeTimes(int value);
  facilities::Timer* cooldownTimer() const;

  // How an attack recharges quickly.
  struct QuickRecharges {
    keys::IntKey key;       // the saved count of quick recharges spent
    int uses;               // how many runs recharge quickly
    int lastLevel;          // the last build index with quick recharges
  };

 protected:
  virtual const QuickRecharges& quickRecharges() const = 0;
  // A run starts now, for the leader on the pad.
  virtual void startRun() = 0;
  // The leader stepped off the pad.
  virtual void leaderLeft() {}

  void onCreate() override;
  void onFrame() override;
  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

  // Fades `image` in (0.35 s) and out again (0.25 s).
  static void flash(tl::Image& image);
  // Puts the attack on cooldown after a run: quick while quick recharges are left for an attack
  // opened in this load, its timer asset's full time otherwise.
  void startCooldown();

  int freeTimes = 0;
};

}  // namespace attacks
