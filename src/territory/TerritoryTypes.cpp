/*
 * Describes the territory components to the level-data registry. Each chain ties a type name to
 * its class, and each entry ties a data name to a member together with a help text. Plain fields
 * point straight at a member, while properties go through a getter and a setter. The data names
 * are separate from the C++ names, so a member can be renamed by changing its pointer here, but
 * changing a string breaks the level data that uses it.
 */
#include "territory/TerritoryTypes.h"

#include "enemies/EnemyManager.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphics.h"
#include "platform/data/Registry.h"
#include "player/PlayerManager.h"
#include "territory/BanditSpawnController.h"
#include "territory/BarracksBoard.h"
#include "territory/CaptureTriggerHandler.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/PaymentHouseHandler.h"
#include "territory/ArrowUIForFlag.h"
#include "territory/FlagConquer.h"
#include "territory/NextGoalMarker.h"
#include "territory/UIUnitBarracksCount.h"
#include "territory/WinConditionController.h"
#include "territory/WinConditionsController.h"

namespace territory {

namespace {

using C = ConquerBaseContoller;
using H = CaptureTriggerHandler;

}  // namespace

void registerTerritoryTypes() {
  // Only the first call registers anything; later calls return at once. The flag is set before the
  // work, so a call made during registration would return too.
  static bool done = false;
  if (done) return;
  done = true;
  using tl::reg::type;
  // isConquered is a property, so a value from level data goes through setIsConquered() rather
  // than being written into a member. The material names end in "File" in the data but not in the
  // class: playerMatFile fills playerMat. By its help text, a numberOfDollars of 20 pays 20 / 5 =
  // 4 dollars worth 5 each.
  type<ConquerBaseContoller>("ConquerBaseContoller", "an enemy base: conquered when its last guard is gone, then pays its income")
      .property("isConquered", &C::IsConquered, &C::setIsConquered, "the base belongs to the player (a depot starts so)")
      .field("enemyParent", &C::enemyParent, "the base's guard group: its children are the guards")
      .field("playerMatFile", &C::playerMat, "look of a conquered base")
      .field("enemyMatFile", &C::enemyMat, "look of an enemy base")
      .field("buildingWallMatFile", &C::buildingWallMat, "material of the house wall")
      .field("buildingModelsParent", &C::buildingModelsParent, "parent of the building models; the last active one is used")
      .field("paymentPoint", &C::paymentPoint, "the payment point (PaymentHouseHandler); dollars land there")
      .field("collectableMoney", &C::collectableMoney, "the collectable dollar")
      .field("timeOfGettingMoney", &C::timeOfGettingMoney, "seconds; kept for the level data, read by nothing")
      .field("numberOfDollars", &C::numberOfDollars, "income: paid as numberOfDollars / 5 dollars worth 5")
      .field("audioOfConquering", &C::audioOfConquering, "conquest sound, optional");
  // Before the types whose fields name it: a field's default is written with the names.
  tl::reg::enumeration<BarracksOwner>("BarracksOwner", {{"None", BarracksOwner::None}, {"Player", BarracksOwner::Player}, {"Enemy", BarracksOwner::Enemy}});
  using B = BanditSpawnController;
  // spawnPoints and limitCount must be changed together: raising the limit to 6 calls for at least
  // 6 stand points. Fields marked as read by nothing stay registered so that level data naming
  // them still finds a match.
  type<BanditSpawnController>("BanditSpawnController", "a barracks: its owner and the bandits it makes for them")
      .field("currentBarracksOwner", &B::currentBarracksOwner, "who holds it; None again at start")
      .field("playerBandit", &B::playerBandit, "template of a bandit made for the player")
      .field("enemyBandit", &B::enemyBandit, "template of a bandit made for the enemy")
      .field("spawnOverlapPos", &B::spawnOverlapPos, "kept for the level data, read by nothing")
      .field("limitCount", &B::limitCount, "most bandits standing at the barracks")
      .field("currentSpawnedNumber", &B::currentSpawnedNumber, "the stand point of the next bandit")
      .field("xPos", &B::xPos, "kept for the level data, read by nothing")
      .field("zPos", &B::zPos, "kept for the level data, read by nothing")
      .field("spawnPoints", &B::spawnPoints, "stand points of the bandits, at least limitCount")
      .field("_playerManager", &B::_playerManager, "the player's gang its bandits join")
      .field("enemyManager", &B::enemyManager, "the enemy squad its bandits join")
      .field("timeToSpawnNewUnit", &B::timeToSpawnNewUnit, "seconds of play between two bandits");
  // NextGoalMarker uses the position of this component's object as the goal point of its barracks,
  // so moving the circle in a level also moves the marker and the spot the HUD arrow leads to.
  type<CaptureTriggerHandler>("CaptureTriggerHandler", "a barracks' capture circle: who is in it and who owns the barracks")
      .field("buildingModelsParent", &H::buildingModelsParent, "parent of the building models; the last active one is used")
      .field("captureCircleRenderer", &H::captureCircleRenderer, "the circle's renderer")
      .field("playerMatFile", &H::playerMat, "look of a player barracks")
      .field("enemyMatFile", &H::enemyMat, "look of an enemy barracks")
      .field("neutralMatFile", &H::neutralMat, "look of a barracks nobody holds");
  // It has no fields because its references and its last count are private run state; the name
  // alone is enough to put it on an object.
  type<UIUnitBarracksCount>("UIUnitBarracksCount", "a barracks' count label: bandits standing there against its limit");
  // Each panel is paired with a label: warningPanel with warning, and lossPanel with lossReport.
  // The counter stands alone, without a panel of its own.
  type<BarracksBoard>("BarracksBoard",
                      "a barracks level's HUD: barracks held by each side, warnings while the player's are taken, "
                      "what was lost on the lose screen")
      .field("counter", &BarracksBoard::counter, "label: the barracks each side holds")
      .field("warningPanel", &BarracksBoard::warningPanel, "shown while a warning is up")
      .field("warning", &BarracksBoard::warning, "label: which of the player's barracks is being taken, the last one at risk")
      .field("lossPanel", &BarracksBoard::lossPanel, "shown on the lose screen")
      .field("lossReport", &BarracksBoard::lossReport, "label: the barracks the enemy took from the player, with their times");
  // The base it belongs to is held in a private reference that is not registered, so level data
  // cannot set it here.
  type<PaymentHouseHandler>("PaymentHouseHandler", "a base's payment point: the leader walking in collects the dollars lying there")
      .field("paymentNumber", &PaymentHouseHandler::paymentNumber, "kept for the level data, read by nothing");
  // isWon is recomputed after each frame until the level is failed, so a value set in level data
  // lasts only until the first check. Objects that are not bases must not be placed directly below
  // this one, since each child counts towards the win.
  type<WinConditionController>("WinConditionController",
                               "a base level's win check: its children are the bases; all conquered opens the flag")
      .field("isWon", &WinConditionController::isWon, "every base was conquered at the last check");
  // The name differs from the type above by a single "s", yet the two belong to different kinds of
  // level. NextGoalMarker looks for this one first, and finding it switches the marker to
  // barracks, so putting the wrong one in a level changes the goals the player is led to as well
  // as the win check.
  type<WinConditionsController>("WinConditionsController",
                                "a barracks level's win check: the barracks below it; all the player's wins, all the enemy's loses")
      .field("isPlayerWon", &WinConditionsController::isPlayerWon, "the player held every barracks at the last check")
      .field("isEnemyWon", &WinConditionsController::isEnemyWon, "the enemy held every barracks at the last check");
  using F = FlagConquer;
  // The entries mix settings with the flag's progress. flag, ringImage, color, flagUpPos, arrow
  // and saluteParticles are what a level supplies, while isInside, isUp, isAllowedToUseFlag and
  // isActivated describe how far the capture has come. Setting one of the latter in level data
  // therefore starts the flag part of the way through; isUp, for one, skips the lowering of the
  // enemy cloth.
  type<FlagConquer>("FlagConquer", "the flag pole: the leader standing there once every base is conquered wins the level")
      .field("flag", &F::flag, "the cloth's renderer; the cloth comes down 8 units, then goes up to flagUpPos")
      .field("ringImage", &F::ringImage, "the ring that drains while the cloth moves")
      .field("speedToChangeFlag", &F::speedToChangeFlag, "kept for the level data, read by nothing")
      .field("color", &F::color, "the player's flag colour")
      .field("isInside", &F::isInside, "the leader stands at the usable pole")
      .field("flagUpPos", &F::flagUpPos, "the top of the pole, where the player's cloth ends")
      .field("isUp", &F::isUp, "the enemy cloth is down and the player's is going up (set: the flag starts by raising)")
      .field("isAllowedToUseFlag", &F::isAllowedToUseFlag, "every base is conquered")
      .field("tutorialArrow", &F::tutorialArrow, "kept for the level data, read by nothing")
      .field("arrow", &F::arrow, "the marker above the pole, shown while the flag is usable and the leader away")
      .field("saluteParticles", &F::saluteParticles, "fireworks once the flag is up")
      .field("isActivated", &F::isActivated, "the flag's arrows have been switched on");
  // Reading flag returns the member, but writing goes through setFlag(), so the component handles
  // a pole from level data the same way as one handed over in code. An empty reference arrives
  // there as a null pointer.
  type<ArrowUIForFlag>("ArrowUIForFlag", "the HUD arrow leading to the flag while the pole is out of view")
      .property(
          "flag", [](const ArrowUIForFlag& a) { return a.flag; },
          [](ArrowUIForFlag& a, const tl::Ref<tl::GameObject>& pole) { a.setFlag(pole.tryGet()); },
          "the flag pole (the flag sets it at start)")
      .field("obj", &ArrowUIForFlag::obj, "kept for the level data, read by nothing");
  using G = NextGoalMarker;
  // The lengths are in two different units. Clearance and bob are world units, while the insets
  // are multiplied by the canvas scale: a topInset of 320 at scale 0.5 keeps 160 screen pixels
  // free. A beaconBobPeriod below 0.05 is treated as 0.05.
  type<NextGoalMarker>("NextGoalMarker",
                       "the HUD arrow and the world marker leading to the next base or barracks to take")
      .field("beacon", &G::beacon, "template of the world marker floating over the goal")
      .field("beaconClearance", &G::beaconClearance, "units between the top of the goal's building and the marker")
      .field("beaconBob", &G::beaconBob, "units the marker rises and falls")
      .field("beaconBobPeriod", &G::beaconBobPeriod, "seconds of one rise and fall of the marker")
      .field("edgeInset", &G::edgeInset, "reference pixels between the arrow and the sides and bottom of the screen")
      .field("topInset", &G::topInset, "reference pixels between the arrow and the top of the screen");
}

}  // namespace territory
