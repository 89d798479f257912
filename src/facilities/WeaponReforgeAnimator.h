#pragma once
// A second player of the reforging run, on its own machine parts: whenever the feed zone has
// made a weapon (and gun money is left) it carries its blank through the press and out, a little
// quicker than the feed zone's own run, and then tells the feed zone the run is over.
#include <vector>

#include "platform/scene/Component.h"

namespace tl {
class MeshRenderer;
class ParticleEffect;
}  // namespace tl

namespace facilities {

class ReforgeWeaponsController;
class ReforgeWeaponUpgradeController;

class WeaponReforgeAnimator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "WeaponReforgeAnimator"; }

  // Level data
  tl::Ref<ReforgeWeaponsController> _reforgeWeaponsController;
  tl::Ref<ReforgeWeaponUpgradeController> _reforgeWeaponUpgradeController;
  tl::Ref<tl::MeshRenderer> renderer;
  tl::Ref<tl::GameObject> pressHand;
  tl::Ref<tl::ParticleEffect> _particleReforging;
  tl::Ref<tl::ParticleEffect> poofEffect;
  tl::Ref<tl::GameObject> weaponsParent;
  std::vector<tl::Ref<tl::GameObject>> points;

  bool IsMoving() const { return isMoving; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine animate();
  bool weaponMade() const;

  std::vector<tl::Ref<tl::GameObject>> weapons;
  bool isMoving = false;
  float y = 0;
};

}  // namespace facilities
