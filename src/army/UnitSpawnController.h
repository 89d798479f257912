#pragma once
// The army of a level, on the home area's root. It keeps the squad filled: every interval each
// bought pub sends one army unit (of the pub's level) to the next free squad position, and
// vehicles take their positions, until every unlocked position is taken; the squad leaves with
// an attack order and spawning starts over once the attack is over. It runs the three army
// upgrades the pads pay for, step by step: more squad positions (money; each one raises the army
// rank count), a higher unit level (gun money; the standing infantry is rebuilt with the next
// template) and one more vehicle position (gun money). The unit level, the count of units, the
// count price and the rank count are saved and carry over to the next levels.
#include <string>
#include <vector>

#include "framework/ArmyRank.h"
#include "framework/StaticHook.h"
#include "persistence/Keys.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Collider;
class Image;
class Label;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace facilities {
class PubLvlHandler;
}

namespace army {

class UnitSpawnController final : public game::ArmyRankSource {
 public:
  std::string_view typeName() const override { return "UnitSpawnController"; }

  // Level data
  std::vector<tl::TemplateRef> gangster;  // army unit templates by unit (or pub) level
  tl::TemplateRef vehicle;
  std::vector<tl::Ref<tl::GameObject>> spawPoint;
  tl::Ref<tl::GameObject> squadPosesParent;
  tl::Ref<tl::GameObject> squadVehicleParent;
  std::vector<int> raisingCostPerUnit;
  std::vector<int> amountOfUnitsPerRank;
  std::vector<int> upgradeLvlCosts;
  std::vector<int> upgradeVehicleCosts;
  tl::Ref<tl::GameObject> squadParent;
  int speedMoneyTaking = 1;
  int speedGunMoneyTaking = 10;
  float spawnSpeed = 2;
  int vehicleIndex = 0;
  tl::Ref<tl::Label> requiredMoneyText;
  tl::Ref<tl::Label> requiredGunsText;
  std::vector<tl::Ref<tl::Label>> requiredMoneyTextVehs;
  tl::Ref<tl::SoundSource> audioOfRankUp;
  tl::Ref<tl::SoundSource> audioOfGunUp;
  std::vector<tl::Ref<tl::GameObject>> pubs;
  tl::Ref<tl::GameObject> pubsParent;
  tl::Ref<tl::GameObject> reforgedWeponsPlace;

  // Every squad position is unlocked / every vehicle position is / the top unit level is reached.
  static bool isUnitLimit;
  static bool isVehicleLimit;
  static bool isLvlUnitMaxed;
  // Answers the army rank count. Reset when a spawner is made.
  static game::StaticHook<int()> GetUpgradeRankTime;
  // A count upgrade earned a new rank (ranks 2 to 6).
  static game::StaticHook<void()> PopUpRank;
  // A count upgrade added this many squad positions.
  static game::StaticHook<void(int)> PopUpCountOfUnits;

  // The pads' handlers: true starts (or resumes) the payment run, false pauses it where it is.
  void UpgradeCountOfUnits(bool isStarted, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage);
  void UpgradeTypeOfUnit(bool isWorking, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage);
  void UpgradeCountOfVehicles(bool isStarted, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage, tl::Collider* coll);
  int CheckNumberOfRankUpgrade() const { return upgradeCountTime; }

  // Saved values: each set writes its key at once.
  int CountOfUnits() const { return countOfUnits; }
  void SetCountOfUnits(int v);
  int CountOfVehicles() const { return countOfVehicles; }
  void SetCountOfVehicles(int v);
  int AmountOfDollarsPerOneUnit() const { return amountOfDollarsPerOneUnit; }
  void SetAmountOfDollarsPerOneUnit(int v);
  int AmountOfDollarsPerOneVehicle() const { return amountOfDollarsPerOneVehicle; }
  void SetAmountOfDollarsPerOneVehicle(int v);
  int UpgradeUnitLvl() const { return upgradeUnitLvl; }
  void SetUpgradeUnitLvl(int v);
  int RequiredMoneyForUpgrade() const { return requiredMoneyForUpgrade; }
  void SetRequiredMoneyForUpgrade(int v);
  int RequiredMoneyForUnitCountUpgrade() const { return requiredMoneyForUnitCountUpgrade; }
  void SetRequiredMoneyForUnitCountUpgrade(int v);
  int RequiredMoneyForVehicleCountUpgrade() const { return requiredMoneyForVehicleCountUpgrade; }
  void SetRequiredMoneyForVehicleCountUpgrade(int v);
  int UpgradeCountTime() const override { return upgradeCountTime; }
  void SetUpgradeCountTime(int v);

  const std::vector<tl::Ref<tl::GameObject>>& SquadPoses() const { return squadPoses; }
  const std::vector<tl::Ref<tl::GameObject>>& ActiveSquadPoses() const { return activeSquadPoses; }
  const std::vector<tl::Ref<tl::GameObject>>& ActiveSquadVehiclePoses() const { return activeSquadVehiclePoses; }
  int currentUnits() const { return currentNumberOfUnits; }
  int currentVehicles() const { return currentNumberOfVehicles; }
  int currentLevel() const { return currentLvl; }

 protected:
  // The price of the first unit, before any rank.
  static constexpr int kFirstUnitPrice = 100;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  void logState() const;
  void activateFirst(const std::vector<tl::Ref<tl::GameObject>>& poses, int count);
  static std::vector<tl::Ref<tl::GameObject>> activeOf(const std::vector<tl::Ref<tl::GameObject>>& poses);
  void showVehicleLabels();
  void findPadLabels();
  void rebuildSquad();
  void startSpawning();
  // Units that lived through an attack that ended with no base left stand at the first
  // positions again and count as sent.
  void takeBackSurvivors();
  tl::Routine spawnUnits();
  tl::Routine spawnVehicles();
  void spawnUnitStep();
  void spawnVehicleStep();
  tl::Routine payForUnitCount(tl::Ref<tl::Image> gauge);
  tl::Routine payForUnitLvl(tl::Ref<tl::Image> gauge);
  tl::Routine payForVehicle(tl::Ref<tl::ParticleEffect> particles, tl::Ref<tl::Image> gauge, tl::Ref<tl::Collider> coll);
  bool unitCountOpen();
  bool unitLvlOpen();
  bool vehicleCountOpen();
  void completeUnitCount(tl::Image* gauge);
  void completeUnitLvl(tl::Image* gauge);
  void completeVehicle(tl::ParticleEffect* particles, tl::Image* gauge, tl::Collider* coll);

  std::vector<tl::Ref<tl::GameObject>> squadPoses;
  std::vector<tl::Ref<tl::GameObject>> vehicleSquadPoses;
  std::vector<tl::Ref<tl::GameObject>> activeSquadPoses;
  std::vector<tl::Ref<tl::GameObject>> activeSquadVehiclePoses;
  std::vector<tl::Ref<facilities::PubLvlHandler>> _pubLvlHandlers;
  int countOfUnits = 0;
  int countOfVehicles = 1;
  int amountOfDollarsPerOneUnit = 0;
  int amountOfDollarsPerOneVehicle = 0;
  int currentNumberOfUnits = 0;
  int currentNumberOfVehicles = 0;
  bool isAllowedToSpawnNewUnits = true;
  int upgradeUnitLvl = 0;
  int previousUpgradeUnitLvl = 0;
  int requiredMoneyForUpgrade = 0;
  int requiredMoneyForUnitCountUpgrade = 0;
  int requiredMoneyForVehicleCountUpgrade = 0;
  int upgradeCountTime = 0;
  int currentLvl = 0;
  tl::RoutineHandle unitLvlIenum, unitCountIenum, vehicleCountIenum;
};

}  // namespace army
