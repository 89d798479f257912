#pragma once
// An enemy base: a building held by a group of guards. The moment its last guard is gone, the
// base turns to the player's colours, plays its conquest sound and pays its income once: one
// dollar a frame jumps from the building onto the stack at its payment point (income / 5
// dollars, worth 5 each). Leaving the game state Game stops a payout for good.
#include <vector>

#include "platform/data/Values.h"
#include "platform/render/MaterialRef.h"
#include "framework/EnemyBase.h"
#include "platform/scene/Component.h"
#include "services/SideLook.h"

namespace tl {
class MeshRenderer;
class SoundSource;
}  // namespace tl

namespace territory {

class ConquerBaseContoller final : public game::EnemyBase, public services::SideLook {
 public:
  std::string_view typeName() const override { return "ConquerBaseContoller"; }

  // Level data
  bool isConquered = false;
  tl::Ref<tl::GameObject> enemyParent;
  tl::MaterialRef playerMat, enemyMat, buildingWallMat;
  tl::Ref<tl::GameObject> buildingModelsParent;
  tl::Ref<tl::GameObject> paymentPoint;
  tl::TemplateRef collectableMoney;
  float timeOfGettingMoney = 2;
  int numberOfDollars = 0;
  tl::Ref<tl::SoundSource> audioOfConquering;

  bool IsConquered() const override { return isConquered; }
  void setIsConquered(bool v) { isConquered = v; }
  tl::GameObject* EnemyParent() const override { return enemyParent.tryGet(); }
  void setEnemyParent(tl::GameObject* o) { enemyParent = o; }
  float PaymentDollarsYPos() const { return paymentDollarsYPos; }
  void setPaymentDollarsYPos(float v) { paymentDollarsYPos = v; }

  tl::GameObject* activeBuilding() const { return activeBuilding_.tryGet(); }
  const std::vector<tl::MaterialPtr>& recolourable() const { return buildingMats; }
  int dollarsProduced() const { return numberOfItterations; }
  bool payoutStarted() const { return payoutStarted_; }
  // The side colours changed (the colour-blind palette): the building takes its side's look again.
  void refreshLook() override;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  static constexpr int kDollarWorth = 5;
  void conquer();
  tl::Routine payOut();
  void dropDollar();

  tl::Ref<tl::GameObject> activeBuilding_;
  tl::Ref<tl::MeshRenderer> buildingMeshRenderer;  // the building may go before the base
  std::vector<tl::MaterialPtr> buildingMats;
  tl::RoutineHandle MoneyWaiting;
  bool payoutStarted_ = false;
  float paymentDollarsYPos = 0;
  int numberOfItterations = 0;
  int previousChildPayPointCount = 0;
};

}  // namespace territory
