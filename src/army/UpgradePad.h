#pragma once
// What the three army upgrade pads share: the leader's presence, the release that starts paying,
// leaving, and the tokens that fly into the pad while it is paid into. A pad does not pay by
// itself: it raises its hook and the army spawner runs the payment.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace army {

class UpgradePad : public tl::Component {
 public:
  static constexpr float kTokenFlight = 0.75f;
  static constexpr float kTokenDelay = 0.1f;

  // Level data
  tl::Ref<tl::ParticleEffect> moneySucker;
  tl::Ref<tl::Image> fillUpgradeImage;
  tl::Ref<tl::SoundSource> moneySpendingSound;

  bool IsReadyToPress() const { return isReadyToPress; }
  bool IsUpgrading() const { return isUpgrading; }

  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 protected:
  // Raises the pad's hook: true when paying starts, false when the leader leaves.
  virtual void raise(bool isWorking) = 0;
  // Whether a token may fly now (the wallet, the limits, the pad's own state).
  virtual bool tokensMayFly() const = 0;
  virtual float tokenInterval() const = 0;
  // The level pad's timer grows only while tokens may fly; the others' on every stay step.
  virtual bool timerOnlyWhileFlying() const { return false; }
  // A stay step of the leader, before the token timer (the count pad shows its max label here).
  virtual void stayStep() {}
  // Makes and flies one token from the leader to the pad.
  virtual void sendToken(tl::GameObject& leader) = 0;
  virtual bool randomPitch() const { return true; }

  // The release check: a release inside while not paying starts paying.
  void checkRelease();
  // Flies a carried dollar: made above the leader, put on its back, then moved to the pad.
  void sendCarried(const tl::TemplateRef& token, tl::GameObject& leader);
  void flyToPad(tl::GameObject& made);

  bool isReadyToPress = false;
  bool isUpgrading = false;
  float time = 0;
};

}  // namespace army
