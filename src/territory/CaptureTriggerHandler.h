#pragma once
// The capture circle of a barracks, on its first child (a trigger collider). Only "Player" and
// "Enemy" fighters count (not the leader). A neutral barracks, or one already the entering
// fighter's side's, goes to that side at once and the fighter is registered as a defender. A
// barracks held by the other side is challenged: the challenger is listed, and the barracks
// passes to the challenging side when its members have been in the circle for more than 1 s
// while no defender is registered and no bandit stands at the barracks (or, for a challenger
// that finds the barracks undefended, when the 1-s recolouring ends with no challenger left in
// the circle). The building and the circle show the owner's colours.
#include <string>
#include <vector>

#include "platform/data/Values.h"
#include "platform/render/MaterialRef.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "services/SideLook.h"

namespace tl {
class Collider;
class MeshRenderer;
}  // namespace tl

namespace territory {

class BanditSpawnController;

class CaptureTriggerHandler : public tl::Component, public services::SideLook {
 public:
  std::string_view typeName() const override { return "CaptureTriggerHandler"; }

  static constexpr float kChallengeTime = 1.0f;
  static constexpr float kRecolourTime = 1.0f;

  // Level data
  tl::Ref<tl::GameObject> buildingModelsParent;
  tl::Ref<tl::MeshRenderer> captureCircleRenderer;
  tl::MaterialRef playerMat, enemyMat, neutralMat;

  // Members of the side that holds the barracks (enemy members while the enemy holds it).
  const std::vector<tl::Ref<tl::Collider>>& PlayersColliders() const { return playersColliders; }
  void setPlayersColliders(std::vector<tl::Ref<tl::Collider>> c) { playersColliders = std::move(c); }
  // Members of the other side inside the circle: the challengers.
  const std::vector<tl::Ref<tl::Collider>>& EnemiesColliders() const { return enemiesColliders; }
  // The first registered defender that still exists, or nullptr.
  tl::Collider* registeredDefender() const;

  tl::GameObject* activeBuilding() const { return activeBuilding_.tryGet(); }
  const std::vector<tl::MaterialPtr>& recolourable() const { return buildingMats; }
  tl::MaterialPtr wallMaterial() const { return buildingWallMat; }
  tl::MaterialPtr circleMaterial() const { return captureCircleMat; }
  float challengeTime() const { return time; }
  bool IsCheckingBaseOwner() const { return isCheckingBaseOwner; }

 protected:
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(tl::Collider& other) override;
  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 public:
  // The side colours changed (the colour-blind palette): the building and the circle take their
  // owner's look again at once.
  void refreshLook() override;

 private:
  enum class Side { None, Player, Enemy };
  static Side sideOf(const tl::Collider& c);
  Side owner() const;
  // `member` is the fighter whose entry or challenge gives the barracks to `side` (nullptr once
  // it is gone).
  void setOwner(Side side, const tl::Collider* member);
  bool banditsStanding() const;
  const tl::Material* lookOf(Side side) const;
  // Gives the building and the circle `side`'s look; returns the wall's colour tween.
  tl::Tween recolour(Side side);
  void neutralLookNow();
  void developmentKeys();
  static void addOnce(std::vector<tl::Ref<tl::Collider>>& list, tl::Collider& c);
  static void remove(std::vector<tl::Ref<tl::Collider>>& list, const tl::Collider& c);

  tl::Ref<tl::MeshRenderer> barracksRenderer;
  tl::Ref<BanditSpawnController> _banditSpawnController;
  std::vector<tl::Ref<tl::Collider>> playersColliders;
  std::vector<tl::Ref<tl::Collider>> enemiesColliders;
  tl::Ref<tl::GameObject> activeBuilding_;
  tl::Ref<tl::MeshRenderer> buildingMeshRenderer;
  tl::MaterialPtr buildingWallMat;
  std::vector<tl::MaterialPtr> buildingMats;
  tl::MaterialPtr captureCircleMat;
  tl::Color playersColorBase{1, 1, 1, 1};
  tl::Color enemiesColorBase{1, 1, 1, 1};
  float time = 0;
  bool isCheckingBaseOwner = false;
  float recolourClock_ = 0;  // what a recolouring without a wall material times itself by
};

}  // namespace territory
