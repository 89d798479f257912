#pragma once
// A pad the leader stands on and lifts the finger to start one run of what it opens (the sniper
// post, the rocket launcher, the car's drive), if its cooldown timer is over. One run per stay on
// the pad: the next needs the leader to step off and come back. The pad flashes its image when a
// run starts. After a run it cools down for its timer's full time, except, for a pad with quick
// recharges, its first few runs after it opened in an early level, which recharge quickly; the
// number of quick recharges spent is saved, and every later level spends them for good.
#include "persistence/Keys.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
}

namespace facilities {

class Timer;

class AttackPad : public tl::Component {
 public:
  static constexpr float kQuickRecharge = 5;
  // Written when quick recharges are over for good.
  static constexpr int kQuickRechargesSpent = 5;

  // Level data
  tl::Ref<tl::Image> fillUpgradeImage;  // flashed when a run starts
  tl::Ref<Timer> timer;                 // the cooldown timer

  // Run-time state
  bool isReadyToPress = false;  // the leader is on the pad
  bool isPressed = false;       // a run has been started during this stay
  tl::Ref<tl::GameObject> player;

  int FreeTimes() const { return freeTimes; }
  // Stored and written under the pad's key (a pad without quick recharges keeps it to itself).
  void SetFreeTimes(int value);
  virtual Timer* cooldownTimer() const;

  // How a pad recharges quickly.
  struct QuickRecharges {
    keys::IntKey key;       // the saved count of quick recharges spent
    int uses;               // how many runs recharge quickly
    int lastLevel;          // the last build index with quick recharges
  };

 protected:
  // The pad's quick recharges, or nullptr for none.
  virtual const QuickRecharges* quickRecharges() const { return nullptr; }
  // Whether a run may start now, beside the leader's stay and the cooldown.
  virtual bool canStart() const { return true; }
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
  // Puts the pad on cooldown after a run: quick while quick recharges are left for a pad opened
  // in this load, its timer asset's full time otherwise.
  void startCooldown();

  int freeTimes = 0;
};

}  // namespace facilities
