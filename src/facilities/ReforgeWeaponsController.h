#pragma once
// The reforger's feed zone. While the leader stays in it after lifting the finger, gun money goes
// in one unit at a time (a step every 0.25 s, a carried token every 0.36 s); each time a weapon's
// price is paid the machine plays its reforging animation (a blank rides the belt through the
// press and comes out as the model of the current weapon level) and a finished weapon jumps onto
// the stack at the storage point, in two columns, up to the upgrade zone's capacity. Leaving the
// zone stops the feed; an empty wallet or a full stack ends it, and the leader has to step out
// and back in before a release starts it again.
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Collider;
class Image;
class Label;
class MeshRenderer;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace facilities {

class ReforgeWeaponUpgradeController;

class ReforgeWeaponsController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ReforgeWeaponsController"; }

  static constexpr float kStepWait = 0.25f;
  static constexpr float kTokenInterval = 0.36f;
  static constexpr float kStackStep = 0.25f;
  static constexpr float kJumpDelay = 2.35f;

  // Level data
  tl::Ref<tl::Image> fillUpgradeImage;
  std::vector<tl::TemplateRef> gun;  // the finished weapon of each weapon level
  tl::TemplateRef dollar;
  tl::Ref<tl::SoundSource> moneySpendingSound;
  tl::Ref<tl::GameObject> storeGunsPoint;
  tl::Ref<tl::GameObject> gunsConveer;
  std::vector<int> costOfOneWeapons;
  tl::Ref<ReforgeWeaponUpgradeController> _reforgeWeaponUpgradeController;
  tl::Ref<tl::Label> priceText;
  tl::Ref<tl::MeshRenderer> renderer;  // the belt
  tl::Ref<tl::GameObject> pressHand;
  tl::Ref<tl::ParticleEffect> _particleReforging;
  tl::Ref<tl::ParticleEffect> poofEffect;
  tl::Ref<tl::GameObject> weaponsParent;
  std::vector<tl::Ref<tl::GameObject>> points;

  bool IsUpgrading() const { return isUpgrading; }
  bool IsReadyToPress() const { return isReadyToPress; }
  bool IsCreatedWeapon() const { return isCreatedWeapon; }
  void SetIsCreatedWeapon(bool value) { isCreatedWeapon = value; }
  int RequiredMoneyForUpgrade() const { return requiredMoneyForUpgrade; }
  // The weapons lying on the stack, and how many it holds at most.
  int storedWeapons() const;
  int capacity() const;
  int weaponLvl() const;
  // Where the n-th weapon (0 first) lies on the stack, relative to the storage point.
  tl::Vec3 stackOffset(int n);

  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  int priceOfOne() const;
  bool canFeed() const;
  void startFeeding();
  void stopFeeding();
  tl::Routine feed();
  void makeWeapon();
  void playReforging();
  void sendToken(tl::GameObject& leader);
  void showPrice();
  void fade(float alpha);

  std::vector<tl::Ref<tl::GameObject>> weapons;
  bool isReadyToPress = false;
  bool isUpgrading = false;
  bool isCreatedWeapon = false;
  bool isMoving = false;
  float time = 0;
  float i = 0, x = 0, height = 0;
  float y = 0;
  int requiredMoneyForUpgrade = 0;
  tl::RoutineHandle exchangeIenum;
};

}  // namespace facilities
