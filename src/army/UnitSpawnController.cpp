/*
 * Drives the army from two sides: frame polling for the state of the squad, and hook calls from
 * the pads for the payments. onCreate loads and corrects the saved numbers, onStart builds the
 * position lists and connects the hooks, and onFrame starts the two spawning routines outside an
 * attack and stops them, with the payment runs, when one begins. A payment run asks its open check
 * before each step, moves a little money, and at zero calls its complete method, which unlocks
 * positions or raises the unit level. Spawning and rebuilding pick the change up from the active
 * position lists and upgradeUnitLvl.
 */
#include "army/UnitSpawnController.h"

#include <algorithm>

#include "army/UnitLvlUpgradeSystem.h"
#include "army/UnitsCountupgradeSystem.h"
#include "army/VehicleCountUpgradeSystem.h"
#include "economy/LevelWallets.h"
#include "facilities/CameraShowUnlockedUtilites.h"
#include "facilities/PubLvlHandler.h"
#include "framework/SaturatingMath.h"
#include "framework/SavedState.h"
#include "framework/SharedFacts.h"
#include "persistence/SavedRanges.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "player/ArmyAttackController.h"
#include "player/PlayerAIController.h"
#include "player/PlayerHealth.h"

namespace army {

namespace {
constexpr const char* kMax = "MAX";
constexpr int kUnitLvlSteps = 50;
constexpr float kUnitLvlStepWait = 0.02f;
constexpr float kGunUpFrom = 1.25f;
constexpr int kFirstRankPopUp = 2, kLastRankPopUp = 6;

bool attackRuns() { return player::ArmyAttackController::IsAttackStarted(); }
bool inGame() { return game::currentGameState == game::GameState::Game; }
// An unset label is skipped, so callers can show a value without checking whether the level has
// that label.
void show(const tl::Ref<tl::Label>& label, const std::string& text) {
  if (auto* l = label.tryGet()) l->text = text;
}
void show(const tl::Ref<tl::Label>& label, int value) { show(label, std::to_string(value)); }
void stopParticles(tl::ParticleEffect* particles) {
  if (particles) particles->emissionRate = 0;
}
// Answers null for a negative or too large index, so that running off a price or template table
// reads as "no entry". With 3 entries, index 2 gives the last one and 3 gives null. The pointer
// goes stale once the table is resized.
template <class T>
const T* at(const std::vector<T>& table, int i) {
  return i >= 0 && i < static_cast<int>(table.size()) ? &table[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// The open checks below raise these flags and onStart lowers them; being static, they would
// otherwise carry over from one level to the next.
bool UnitSpawnController::isUnitLimit = false;
bool UnitSpawnController::isVehicleLimit = false;
bool UnitSpawnController::isLvlUnitMaxed = false;
game::StaticHook<int()> UnitSpawnController::GetUpgradeRankTime;
game::StaticHook<void()> UnitSpawnController::PopUpRank;
game::StaticHook<void(int)> UnitSpawnController::PopUpCountOfUnits;

// --- saved values -----------------------------------------------------------------------------

void UnitSpawnController::SetCountOfUnits(int v) {
  countOfUnits = v;
  game::savedState().set(keys::UnitCount, v);
}
void UnitSpawnController::SetCountOfVehicles(int v) {
  countOfVehicles = v;
  game::savedState().set(keys::VehicleCount, v);
}
void UnitSpawnController::SetAmountOfDollarsPerOneUnit(int v) {
  amountOfDollarsPerOneUnit = v;
  game::savedState().set(keys::AmountOfDollarsPerOneUnit, v);
}
void UnitSpawnController::SetAmountOfDollarsPerOneVehicle(int v) {
  amountOfDollarsPerOneVehicle = v;
  game::savedState().set(keys::AmountOfDollarsPerOneVehicle, v);
}
void UnitSpawnController::SetUpgradeUnitLvl(int v) {
  upgradeUnitLvl = v;
  game::savedState().set(keys::UnitLvl, v);
}
void UnitSpawnController::SetRequiredMoneyForUpgrade(int v) {
  requiredMoneyForUpgrade = v;
  game::savedState().set(keys::UpgradeLvlUnit, v);
}
void UnitSpawnController::SetRequiredMoneyForUnitCountUpgrade(int v) {
  requiredMoneyForUnitCountUpgrade = v;
  game::savedState().set(keys::UpgradeCountOfUnits, v);
}
void UnitSpawnController::SetRequiredMoneyForVehicleCountUpgrade(int v) {
  requiredMoneyForVehicleCountUpgrade = v;
  game::savedState().set(keys::UpgradeCountOfVehicles, v);
}
void UnitSpawnController::SetUpgradeCountTime(int v) {
  upgradeCountTime = v;
  game::savedState().set(keys::UpgradeCountTime, v);
}

// --- creation and start -------------------------------------------------------------------------

void UnitSpawnController::onCreate() {
  auto& saved = game::savedState();
  upgradeUnitLvl = saved.get(keys::UnitLvl, 0);
  countOfUnits = saved.get(keys::UnitCount, 5);
  upgradeCountTime = saved.get(keys::UpgradeCountTime, 0);
  amountOfDollarsPerOneUnit = saved.get(keys::AmountOfDollarsPerOneUnit, kFirstUnitPrice);
  // The price of the next unit is the price table's for the rank (a save from elsewhere may
  // hold another, which could leave the count pad closed or out of reach for good).
  const int* rankPrice = upgradeCountTime == 0 ? &kFirstUnitPrice : at(raisingCostPerUnit, upgradeCountTime - 1);
  // At rank 0 the price is kFirstUnitPrice, 100; at rank 3 it is raisingCostPerUnit[2], the entry
  // completeUnitCount reads when rank 2 becomes 3. Past the end of the table it is 0, which
  // unitCountOpen takes as nothing left to buy.
  const int price = rankPrice ? *rankPrice : 0;
  if (amountOfDollarsPerOneUnit != price) {
    keys::warnSavedValue(keys::AmountOfDollarsPerOneUnit.name, amountOfDollarsPerOneUnit,
                         "not the price of rank " + std::to_string(upgradeCountTime), price);
    // Corrected in memory only; the save gets a matching price with the next completed count
    // upgrade.
    amountOfDollarsPerOneUnit = price;
  }
  // Vehicles start over at one whenever a spawner is made. The saved count is not read, and the
  // vehicle price below starts at the first table entry to match.
  countOfVehicles = 1;
  SetAmountOfDollarsPerOneVehicle(35);
  currentLvl = scene().buildIndex();

  // What is left to pay is at most the whole price.
  requiredMoneyForUnitCountUpgrade = std::min(saved.get(keys::UpgradeCountOfUnits, amountOfDollarsPerOneUnit), amountOfDollarsPerOneUnit);
  if (const int* first = at(upgradeVehicleCosts, 0)) requiredMoneyForVehicleCountUpgrade = *first;
  if (const int* cost = at(upgradeLvlCosts, upgradeUnitLvl))
    requiredMoneyForUpgrade = std::min(saved.get(keys::UpgradeLvlUnit, *cost), *cost);

  // The reset puts in a fallback answer of rank 0 and has to come before add, or it would take
  // this spawner's own answer away again.
  GetUpgradeRankTime.reset([] { return 0; });
  GetUpgradeRankTime.add(this, [this] { return CheckNumberOfRankUpgrade(); });
  PopUpRank.reset([] {});
  PopUpCountOfUnits.reset([](int) {});
}

// Switches positions on but not off, so it can be called again with a larger count. A count above
// the size of the list stops at the last position.
void UnitSpawnController::activateFirst(const std::vector<tl::Ref<tl::GameObject>>& poses, int count) {
  for (int i = 0; i < count && i < static_cast<int>(poses.size()); ++i)
    if (auto* p = poses[static_cast<size_t>(i)].tryGet()) p->setActive(true);
}

// Asks for the position's own switch, so a position counts even while a parent is inactive. The
// order is kept, since the spawn counters index into the result.
std::vector<tl::Ref<tl::GameObject>> UnitSpawnController::activeOf(const std::vector<tl::Ref<tl::GameObject>>& poses) {
  std::vector<tl::Ref<tl::GameObject>> out;
  for (const auto& p : poses)
    if (p && p->activeSelf()) out.push_back(p);
  return out;
}

void UnitSpawnController::onStart() {
  auto childrenOf = [this](const tl::Ref<tl::GameObject>& parent, const char* field) {
    std::vector<tl::Ref<tl::GameObject>> out;
    if (tl::GameObject* p = parent.tryGet())
      for (tl::GameObject* c : p->children()) out.emplace_back(c);
    else
      tl::log::warning(gameObject().path() + ": UnitSpawnController: " + field + " is empty");
    return out;
  };
  // The order matters: the children are collected, the unlocked ones switched on, and only then is
  // the active list taken, or those positions would be missing from it.
  vehicleSquadPoses = childrenOf(squadVehicleParent, "squadVehicleParent");
  activateFirst(vehicleSquadPoses, countOfVehicles);
  activeSquadVehiclePoses = activeOf(vehicleSquadPoses);
  squadPoses = childrenOf(squadPosesParent, "squadPosesParent");
  if (countOfUnits > static_cast<int>(squadPoses.size()))
    tl::log::warning(gameObject().path() + ": UnitSpawnController: the saved count of units (" + std::to_string(countOfUnits) +
                     ") is more than the " + std::to_string(squadPoses.size()) + " squad positions");
  activateFirst(squadPoses, countOfUnits);
  activeSquadPoses = activeOf(squadPoses);
  if (!squadParent) tl::log::warning(gameObject().path() + ": UnitSpawnController: squadParent is empty; no unit can be sent");
  if (gangster.empty()) tl::log::warning(gameObject().path() + ": UnitSpawnController: gangster lists no army unit template");

  // True means here that spawning has yet to be started, so the first frame in play without an
  // attack starts it.
  isAllowedToSpawnNewUnits = true;
  isUnitLimit = false;
  isLvlUnitMaxed = false;
  isVehicleLimit = false;

  UnitsCountupgradeSystem::UpgradeSystem.add(this, &UnitSpawnController::UpgradeCountOfUnits);
  UnitLvlUpgradeSystem::UpgradeUnitLvl.add(this, &UnitSpawnController::UpgradeTypeOfUnit);
  VehicleCountUpgradeSystem::UpgradeVehicleSystem.add(this, &UnitSpawnController::UpgradeCountOfVehicles);
  // Set to the loaded level, so that onFrame does not take it for a fresh upgrade and rebuild the
  // squad at once.
  previousUpgradeUnitLvl = upgradeUnitLvl;

  findPadLabels();
  show(requiredMoneyText, requiredMoneyForUnitCountUpgrade);
  show(requiredGunsText, requiredMoneyForUpgrade);
  // A price is still to pay while the count upgrade just bought had an entry of the table.
  if (upgradeCountTime > static_cast<int>(raisingCostPerUnit.size())) show(requiredMoneyText, kMax);

  if (currentLvl > 9) showVehicleLabels();
  // Label i goes with owning i + 1 vehicles: with one vehicle the price is shown on label 0.
  if (static_cast<int>(requiredMoneyTextVehs.size()) >= countOfVehicles)
    show(requiredMoneyTextVehs[static_cast<size_t>(countOfVehicles - 1)], requiredMoneyForVehicleCountUpgrade);

  _pubLvlHandlers.clear();
  if (tl::GameObject* parent = pubsParent.tryGet())
    for (auto* h : parent->getComponentsInChildren<facilities::PubLvlHandler>()) _pubLvlHandlers.emplace_back(h);
}

void UnitSpawnController::findPadLabels() {
  // The pads of a home area are nested parts its own data cannot name: their price labels are
  // taken from the pads below the spawner where the data leaves them unset.
  auto labelOf = [](const tl::Ref<tl::GameObject>& holder) -> tl::Label* {
    tl::GameObject* o = holder.tryGet();
    return o ? o->getComponentInChildren<tl::Label>(true) : nullptr;
  };
  if (!requiredMoneyText)
    if (auto* pad = gameObject().getComponentInChildren<UnitsCountupgradeSystem>(true)) requiredMoneyText = labelOf(pad->textMoney);
  if (!requiredGunsText)
    if (auto* pad = gameObject().getComponentInChildren<UnitLvlUpgradeSystem>(true)) requiredGunsText = pad->priceText;
  // The order in which the pads are found becomes the label index, so it has to follow the order
  // in which the vehicles are bought.
  if (requiredMoneyTextVehs.empty())
    for (auto* pad : gameObject().getComponentsInChildren<VehicleCountUpgradeSystem>(true))
      if (tl::Label* label = labelOf(pad->vehiclePrice)) requiredMoneyTextVehs.emplace_back(label);
}

void UnitSpawnController::showVehicleLabels() {
  for (size_t i = 0; i < requiredMoneyTextVehs.size(); ++i)
    if (auto* label = requiredMoneyTextVehs[i].tryGet()) label->gameObject().setActive(countOfVehicles == static_cast<int>(i) + 1);
}

// --- every frame ----------------------------------------------------------------------------------

void UnitSpawnController::logState() const {
  tl::log::info("Army: count cost left " + std::to_string(requiredMoneyForUnitCountUpgrade) + ", units " +
                std::to_string(countOfUnits) + ", count cost " + std::to_string(amountOfDollarsPerOneUnit) +
                ", unit level cost left " + std::to_string(requiredMoneyForUpgrade) + ", rank " + std::to_string(upgradeCountTime));
}

void UnitSpawnController::onFrame() {
  // Outside the Game state nothing below runs, so an attack or a new unit level is noticed only
  // once play is on again.
  if (!inGame()) return;
  if (tl::Input::of(engine()).developmentKeyPressed("C")) logState();

  // The flag makes each of the two switches fire once. When an attack begins, the counters go to
  // zero and the flag is set; when it is over, the flag is cleared and the squad is filled again.
  // takeBackSurvivors needs the zeroed counters, as it counts on from where they stand.
  if (attackRuns() && !isAllowedToSpawnNewUnits) {
    currentNumberOfUnits = 0;
    currentNumberOfVehicles = 0;
    isAllowedToSpawnNewUnits = true;
    stopAllRoutines();  // the spawning and any payment run
    unitLvlIenum = unitCountIenum = vehicleCountIenum = {};
  }
  if (!attackRuns() && isAllowedToSpawnNewUnits) {
    isAllowedToSpawnNewUnits = false;
    takeBackSurvivors();
    startSpawning();
  }
  if (attackRuns()) return;

  if (upgradeUnitLvl > previousUpgradeUnitLvl) {
    // Stored before the rebuild, so a missing template is reported once and not on every frame.
    previousUpgradeUnitLvl = upgradeUnitLvl;
    rebuildSquad();
  }
}

void UnitSpawnController::rebuildSquad() {
  tl::GameObject* squad = squadParent.tryGet();
  const tl::TemplateRef* unit = at(gangster, upgradeUnitLvl);
  if (!squad || !unit || !*unit) {
    tl::log::error(gameObject().path() + ": UnitSpawnController: gangster has no template for unit level " + std::to_string(upgradeUnitLvl));
    return;
  }
  // The loop needs a list of its own, because each instantiate below adds a child to the squad
  // while it runs.
  const std::vector<tl::GameObject*> standing = squad->children();
  for (tl::GameObject* old : standing) {
    auto* oldAi = old->getComponent<player::PlayerAIController>();
    // Vehicles keep their object. A unit already marked for destruction is left out, or it would
    // get a living successor.
    if (!oldAi || oldAi->IsVehicle() || old->destroyPending()) continue;
    tl::GameObject& fresh = unit->instantiate(scene(), old->position(), squad);
    auto* oldAgent = old->getComponent<tl::NavAgent>();
    auto* agent = fresh.getComponent<tl::NavAgent>();
    // The successor takes over the position, the destination and both targets, so it carries on to
    // the same place. One unit replaces one, so currentNumberOfUnits stays as it is.
    if (oldAgent && agent && oldAgent->hasDestination()) agent->setDestination(oldAgent->destination());
    if (auto* ai = fresh.getComponent<player::PlayerAIController>()) {
      ai->setTargetToWeapons(oldAi->TargetToWeapons());
      ai->setTargetToPoint(oldAi->TargetToPoint());
    }
    scene().destroy(*old);
  }
}

// --- spawning -------------------------------------------------------------------------------------

void UnitSpawnController::takeBackSurvivors() {
  tl::GameObject* squad = squadParent.tryGet();
  if (!squad) return;
  for (tl::GameObject* unit : squad->children()) {
    auto* ai = unit->getComponent<player::PlayerAIController>();
    const auto* health = unit->getComponent<player::PlayerHealth>();
    // Killed units are not counted, which leaves their positions open for the spawning routines to
    // fill.
    if (!ai || (health && health->IsKilled())) continue;
    if (ai->IsVehicle()) {
      // A vehicle is counted even when no position is left for it, while infantry is counted only
      // when it gets one. currentNumberOfUnits therefore cannot pass the number of active
      // positions here.
      if (currentNumberOfVehicles < static_cast<int>(activeSquadVehiclePoses.size()))
        ai->setTargetToPoint(activeSquadVehiclePoses[static_cast<size_t>(currentNumberOfVehicles)].tryGet());
      ++currentNumberOfVehicles;
    } else if (currentNumberOfUnits < static_cast<int>(activeSquadPoses.size())) {
      ai->setTargetToPoint(activeSquadPoses[static_cast<size_t>(currentNumberOfUnits)].tryGet());
      ++currentNumberOfUnits;
    }
  }
}

void UnitSpawnController::startSpawning() {
  startRoutine(spawnUnits(), "SpawnUnits");
  startRoutine(spawnVehicles(), "SpawnVehicles");
}

tl::Routine UnitSpawnController::spawnUnits() {
  while (!attackRuns()) {
    // spawnSpeed is a wait in seconds, so a larger value spawns more slowly. The wait comes first:
    // at the default of 2 the first units appear two seconds after the start. A full squad does
    // not end the loop, so positions unlocked later are filled at a following step.
    co_await tl::waitSeconds(spawnSpeed);
    spawnUnitStep();
  }
}

tl::Routine UnitSpawnController::spawnVehicles() {
  while (!attackRuns()) {
    co_await tl::waitSeconds(spawnSpeed);
    spawnVehicleStep();
  }
}

void UnitSpawnController::spawnUnitStep() {
  const int places = static_cast<int>(activeSquadPoses.size());
  if (currentNumberOfUnits >= places) return;
  int open = 0;
  for (const auto& pub : pubs)
    if (pub && pub->activeInHierarchy()) ++open;
  // Collected again at each step, so that a pub opened since the last one is included. The count
  // of open pubs only says how many handlers to use; handler i is the i-th one found below
  // pubsParent, not the one on pubs[i].
  _pubLvlHandlers.clear();
  if (tl::GameObject* parent = pubsParent.tryGet())
    for (auto* h : parent->getComponentsInChildren<facilities::PubLvlHandler>()) _pubLvlHandlers.emplace_back(h);
  tl::GameObject* squad = squadParent.tryGet();
  if (!squad) return;
  // Each open pub sends at most one unit a step. With three open pubs and 4 of 5 positions taken,
  // the first pub sends a unit and the loop ends. A pub that fails a check below uses up no
  // position, so the next pub can fill it.
  for (int i = 0; i < open && currentNumberOfUnits < places; ++i) {
    facilities::PubLvlHandler* pub = i < static_cast<int>(_pubLvlHandlers.size()) ? _pubLvlHandlers[static_cast<size_t>(i)].tryGet() : nullptr;
    if (!pub) {
      tl::log::error(gameObject().path() + ": UnitSpawnController: open pub " + std::to_string(i) + " has no PubLvlHandler below pubsParent");
      continue;
    }
    // The template follows the pub's own level here, not upgradeUnitLvl, which rebuildSquad uses.
    const tl::TemplateRef* unit = at(gangster, pub->PubLvl());
    tl::GameObject* door = pub->SpawnPoint();
    if (!unit || !*unit || !door) {
      tl::log::error(pub->gameObject().path() + ": UnitSpawnController: " +
                     (door ? "gangster has no template for pub level " + std::to_string(pub->PubLvl()) : std::string("the pub has no spawn point")));
      continue;
    }
    tl::GameObject& fresh = unit->instantiate(scene(), door->position(), squad);
    if (auto* ai = fresh.getComponent<player::PlayerAIController>()) {
      tl::GameObject* weapons = reforgedWeponsPlace.tryGet();
      if (weapons && weapons->childCount() > 0) ai->setTargetToWeapons(weapons);
      ai->setTargetToPoint(activeSquadPoses[static_cast<size_t>(currentNumberOfUnits)].tryGet());
    }
    ++currentNumberOfUnits;
  }
}

void UnitSpawnController::spawnVehicleStep() {
  // The cast to int comes before the subtraction: with no active position the limit is -1 and the
  // step returns, where an unsigned size would wrap to a huge number and let the index below run
  // out of range.
  if (currentNumberOfVehicles >= static_cast<int>(activeSquadVehiclePoses.size()) - 1) return;
  tl::GameObject* squad = squadParent.tryGet();
  tl::GameObject* place = activeSquadVehiclePoses[static_cast<size_t>(currentNumberOfVehicles)].tryGet();
  if (!squad || !place || !vehicle) return;
  // Created right on its position, so unlike infantry it is given no target point.
  vehicle.instantiate(scene(), place->position(), squad);
  ++currentNumberOfVehicles;
}

// --- payment runs ---------------------------------------------------------------------------------

void UnitSpawnController::UpgradeCountOfUnits(bool isStarted, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage) {
  if (isStarted) {
    tl::log::info("Count Up!");
    // A second start without a stop in between would leave two runs taking money at once, so the
    // old one is ended first. The amount still due lives in a field and not in the run, so the new
    // run goes on from there.
    stopRoutine(unitCountIenum);
    // The run outlives this call, so it holds the gauge as a Ref and asks for it again after each
    // wait, in case the image is gone by then.
    unitCountIenum = startRoutine(payForUnitCount(tl::Ref<tl::Image>(fillableImage)), "UnitCount");
    return;
  }
  stopRoutine(unitCountIenum);
  unitCountIenum = {};
  stopParticles(moneyParticles);
}

void UnitSpawnController::UpgradeTypeOfUnit(bool isWorking, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage) {
  if (isWorking) {
    // Without gun money the call ends before it touches a run. The count upgrade has no such
    // check: its run starts even without money, and unitCountOpen can then still set its flags.
    if (game::GunMoneySystem::CountOfGunMoney() <= 0) return;
    stopRoutine(unitLvlIenum);
    unitLvlIenum = startRoutine(payForUnitLvl(tl::Ref<tl::Image>(fillableImage)), "UnitLvl");
    return;
  }
  stopRoutine(unitLvlIenum);
  unitLvlIenum = {};
  stopParticles(moneyParticles);
}

void UnitSpawnController::UpgradeCountOfVehicles(bool isStarted, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage,
                                                 tl::Collider* coll) {
  if (isStarted) {
    tl::log::info("Count Up Vehicle!");
    stopRoutine(vehicleCountIenum);
    vehicleCountIenum = startRoutine(payForVehicle(tl::Ref<tl::ParticleEffect>(moneyParticles), tl::Ref<tl::Image>(fillableImage),
                                                   tl::Ref<tl::Collider>(coll)),
                                     "VehicleCount");
    return;
  }
  stopRoutine(vehicleCountIenum);
  vehicleCountIenum = {};
  stopParticles(moneyParticles);
}

bool UnitSpawnController::unitCountOpen() {
  const bool positionsLeft = countOfUnits < static_cast<int>(squadPoses.size());
  // The cap grows by two ranks with each build index: in level 3, rank 5 can still be upgraded and
  // rank 6 cannot.
  const bool belowCap = upgradeCountTime < 2 * currentLvl;
  // Past the end of the price table there is nothing left to pay for.
  const bool priced = amountOfDollarsPerOneUnit > 0;
  if (game::MoneyManager::CountOfMoney() > 0 && positionsLeft && belowCap && priced) return true;
  // A squad on every position has no count upgrade left in this level either: the level goes
  // on as if its rank cap were reached (the flag yard's gates open), or it could never be won.
  if (!positionsLeft) isUnitLimit = true;
  // A lack of money alone answers false and leaves both flags as they are, so the pad can be used
  // again later.
  if (!belowCap || !positionsLeft) UnitsCountupgradeSystem::isForCurrentLvlMaxed = true;
  return false;
}

bool UnitSpawnController::unitLvlOpen() {
  // With 6 templates the levels run from 0 to 5, and level 5 closes the pad. A missing price
  // closes it too, but does not mark the top level as reached.
  const bool levelsLeft = upgradeUnitLvl < static_cast<int>(gangster.size()) - 1;
  if (game::GunMoneySystem::CountOfGunMoney() > 0 && levelsLeft && at(upgradeLvlCosts, upgradeUnitLvl)) return true;
  if (!levelsLeft) isLvlUnitMaxed = true;
  return false;
}

bool UnitSpawnController::vehicleCountOpen() {
  const bool positionsLeft = countOfVehicles < static_cast<int>(vehicleSquadPoses.size());
  // With one vehicle owned, the next one costs entry 0. Asking for a price above zero also
  // protects payForVehicle, which divides by it.
  const int* cost = at(upgradeVehicleCosts, countOfVehicles - 1);
  if (game::GunMoneySystem::CountOfGunMoney() > 0 && positionsLeft && cost && *cost > 0) return true;
  if (!positionsLeft) isVehicleLimit = true;
  return false;
}

tl::Routine UnitSpawnController::payForUnitCount(tl::Ref<tl::Image> gauge) {
  while (unitCountOpen()) {
    // The wait is spread over the price: at a price of 100 and a step of 1, 2 / 100 gives 0.02 s a
    // step, nominally 2 s for the whole price, or 0.5 s while there are at most 2 units.
    // unitCountOpen has already ruled out a price of zero.
    co_await tl::waitSeconds((countOfUnits > 2 ? 2.0f : 0.5f) / static_cast<float>(amountOfDollarsPerOneUnit));
    const int step = speedMoneyTaking;
    // Saved at each step, so leaving the pad halfway, or the level, keeps what has been paid.
    SetRequiredMoneyForUnitCountUpgrade(game::subSat(requiredMoneyForUnitCountUpgrade, step));
    show(requiredMoneyText, requiredMoneyForUnitCountUpgrade);
    game::MoneyManager::SetCountOfMoney(game::subSat(game::MoneyManager::CountOfMoney(), step));
    if (auto* g = gauge.tryGet()) g->setFillAmount(g->fillAmount() + static_cast<float>(step) / static_cast<float>(amountOfDollarsPerOneUnit));
    // Completion sets the next price and the loop goes on, so staying on the pad buys rank after
    // rank until unitCountOpen says no.
    if (requiredMoneyForUnitCountUpgrade <= 0) completeUnitCount(gauge.tryGet());
  }
}

void UnitSpawnController::completeUnitCount(tl::Image* gauge) {
  // The rank before this upgrade, which indexes both tables. A missing entry for the added units
  // is logged and counts as 0, and the rank still goes up.
  const int k = upgradeCountTime;
  if (auto* s = audioOfRankUp.tryGet()) s->play();
  const int* added = at(amountOfUnitsPerRank, k);
  if (!added) tl::log::error(gameObject().path() + ": UnitSpawnController: amountOfUnitsPerRank has no entry for rank " + std::to_string(k));
  const int more = added ? *added : 0;
  SetCountOfUnits(game::addSat(countOfUnits, more));
  PopUpCountOfUnits(more);
  // Cut to the positions that exist: 28 units plus 5 with 30 positions gives 30, at which
  // unitCountOpen reports the squad as full.
  if (countOfUnits > static_cast<int>(squadPoses.size())) SetCountOfUnits(static_cast<int>(squadPoses.size()));
  activateFirst(squadPoses, countOfUnits);

  const int* next = at(raisingCostPerUnit, k);
  SetAmountOfDollarsPerOneUnit(next ? *next : 0);
  SetRequiredMoneyForUnitCountUpgrade(amountOfDollarsPerOneUnit);
  if (gauge) gauge->setFillAmount(0);
  if (next) show(requiredMoneyText, amountOfDollarsPerOneUnit);
  else show(requiredMoneyText, kMax);

  // The rank goes up before PopUpRank is called, so a listener that asks GetUpgradeRankTime gets
  // the new one. The active list is taken again for the next spawn step to see the new positions.
  SetUpgradeCountTime(game::addSat(k, 1));
  activeSquadPoses = activeOf(squadPoses);
  // The first upgrade, to rank 1, calls nothing; the second, to rank 2, is the first to call the
  // pop-up.
  if (upgradeCountTime >= kFirstRankPopUp && upgradeCountTime <= kLastRankPopUp) PopUpRank();
  if (upgradeCountTime >= 2 * currentLvl) UnitsCountupgradeSystem::isForCurrentLvlMaxed = true;
  if (auto* showcase = gameObject().getComponent<facilities::CameraShowUnlockedUtilites>()) showcase->SetCameraOnTarget();
}

tl::Routine UnitSpawnController::payForUnitLvl(tl::Ref<tl::Image> gauge) {
  while (unitLvlOpen()) {
    // A price of 500 gives steps of 10, so 50 waits or nominally 1 s. A price of 120 gives 120 /
    // 50 = 2 after rounding down, so 60 waits or 1.2 s.
    co_await tl::waitSeconds(kUnitLvlStepWait);
    // Looked up again after the wait, because SetUpgradeUnitLvl is public and the level may have
    // moved in the meantime.
    const int* cost = at(upgradeLvlCosts, upgradeUnitLvl);
    if (!cost) co_return;
    // At least one a step, so that a price below 50 is paid off as well.
    const int step = std::max(1, *cost / kUnitLvlSteps);
    SetRequiredMoneyForUpgrade(requiredMoneyForUpgrade - step);
    show(requiredGunsText, requiredMoneyForUpgrade);
    game::GunMoneySystem::SetCountOfGunMoney(game::GunMoneySystem::CountOfGunMoney() - step);
    if (auto* g = gauge.tryGet()) g->setFillAmount(g->fillAmount() + static_cast<float>(step) / static_cast<float>(*cost));
    if (requiredMoneyForUpgrade <= 0) completeUnitLvl(gauge.tryGet());
  }
}

void UnitSpawnController::completeUnitLvl(tl::Image* gauge) {
  if (auto* s = audioOfGunUp.tryGet()) {
    s->setTime(kGunUpFrom);
    s->play();
  }
  // Only the number changes here. onFrame sees it above previousUpgradeUnitLvl and exchanges the
  // standing infantry, outside an attack.
  if (upgradeUnitLvl < static_cast<int>(gangster.size()) - 1) SetUpgradeUnitLvl(game::addSat(upgradeUnitLvl, 1));
  // Where the table has no price for the new level, the amount due stays as the payment left it
  // and unitLvlOpen ends the run.
  if (const int* cost = at(upgradeLvlCosts, upgradeUnitLvl)) SetRequiredMoneyForUpgrade(*cost);
  if (gauge) gauge->setFillAmount(0);
}

tl::Routine UnitSpawnController::payForVehicle(tl::Ref<tl::ParticleEffect> particles, tl::Ref<tl::Image> gauge,
                                              tl::Ref<tl::Collider> coll) {
  while (vehicleCountOpen()) {
    // Taken before the wait and used after it for the gauge as well. The index is in range because
    // vehicleCountOpen has just found this entry.
    const float cost = static_cast<float>(upgradeVehicleCosts[static_cast<size_t>(countOfVehicles - 1)]);
    co_await tl::waitSeconds(2.0f / cost);
    const int step = speedMoneyTaking;
    SetRequiredMoneyForVehicleCountUpgrade(requiredMoneyForVehicleCountUpgrade - step);
    if (const auto* label = at(requiredMoneyTextVehs, countOfVehicles - 1)) show(*label, requiredMoneyForVehicleCountUpgrade);
    game::GunMoneySystem::SetCountOfGunMoney(game::GunMoneySystem::CountOfGunMoney() - step);
    if (auto* g = gauge.tryGet()) g->setFillAmount(g->fillAmount() + static_cast<float>(step) / cost);
    if (requiredMoneyForVehicleCountUpgrade <= 0) {
      completeVehicle(particles.tryGet(), gauge.tryGet(), coll.tryGet());
      // One run buys one vehicle, while the other two payments go on to the next upgrade: by now
      // completeVehicle has switched the pad's collider off.
      co_return;
    }
  }
}

void UnitSpawnController::completeVehicle(tl::ParticleEffect* particles, tl::Image* gauge, tl::Collider* coll) {
  // The count is also the index of the next locked position: with one vehicle, position 1 is
  // switched on and the count becomes 2. The price and label below are then read with the new
  // count, at entry 1.
  if (countOfVehicles < static_cast<int>(vehicleSquadPoses.size())) {
    if (auto* place = vehicleSquadPoses[static_cast<size_t>(countOfVehicles)].tryGet()) place->setActive(true);
    SetCountOfVehicles(game::addSat(countOfVehicles, 1));
    showVehicleLabels();
  }
  if (const int* cost = at(upgradeVehicleCosts, countOfVehicles - 1)) {
    SetRequiredMoneyForVehicleCountUpgrade(*cost);
    if (const auto* label = at(requiredMoneyTextVehs, countOfVehicles - 1)) show(*label, *cost);
  }
  if (gauge) gauge->setFillAmount(0);
  // Taken again only after the new position is on, so that spawnVehicleStep can see it.
  activeSquadVehiclePoses = activeOf(vehicleSquadPoses);
  stopParticles(particles);
  if (coll) coll->setEnabled(false);
}

}  // namespace army
