/*
 * Decides which side owns a barracks from the fighters in a trigger circle, and paints the
 * building and the circle to match. The owner itself is kept by the spawner on the parent object:
 * owner() reads it there and setOwner() changes it. A fighter entering a barracks held by the
 * other side goes into enemiesColliders, and onFrame times how long such a challenge stands
 * unopposed. When the time is up onFrame only raises isCheckingBaseOwner; the next onTriggerStay
 * from a fighter carries out the capture. The recolouring methods work on the materials that
 * onStart collects.
 */
#include "territory/CaptureTriggerHandler.h"

#include <algorithm>

#include "framework/SoundCues.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "services/HapticHandler.h"
#include "territory/BanditSpawnController.h"

namespace territory {

namespace {
// Slot names are compared whole, suffix included. If no slot has this name, buildingWallMat stays
// empty and recolour() times itself by recolourClock_.
constexpr const char* kWall = "House wall (Instance)";
bool isGlass(const std::string& name) { return name == "Glass (Instance)" || name == "Glass.001 (Instance)"; }
// Leaves the base colour alone, so that a caller can fade the colour over time while these three
// values change at once.
void takeLook(tl::Material& slot, const tl::Material& look) {
  slot.setFloat("_Metallic", look.getFloat("_Metallic"));
  slot.setFloat("_Glossiness", look.getFloat("_Glossiness"));
  slot.setColor("_EmissionColor", look.getColor("_EmissionColor"));
}
using Owner = BanditSpawnController::BarracksOwner;
}  // namespace

// Each reference is optional: a missing parent, model, circle or material skips its own step and
// the rest still runs. If several models are active, the last one in child order becomes
// activeBuilding_.
void CaptureTriggerHandler::onStart() {
  if (tl::GameObject* parent = gameObject().parent()) {
    barracksRenderer = parent->getComponent<tl::MeshRenderer>();
    _banditSpawnController = parent->getComponent<BanditSpawnController>();
  }
  if (playerMat) playersColorBase = playerMat->color();
  if (enemyMat) enemiesColorBase = enemyMat->color();
  if (tl::GameObject* models = buildingModelsParent.tryGet())
    for (tl::GameObject* child : models->children())
      if (child->activeSelf()) activeBuilding_ = child;
  if (tl::MeshRenderer* circle = captureCircleRenderer.tryGet()) captureCircleMat = circle->material();
  if (tl::GameObject* building = activeBuilding_.tryGet()) buildingMeshRenderer = building->getComponent<tl::MeshRenderer>();
  if (tl::MeshRenderer* r = buildingMeshRenderer.tryGet())
    for (const tl::MaterialPtr& slot : r->materials()) {
      if (!slot) continue;
      if (slot->name == kWall) {
        buildingWallMat = slot;
        slot->setColor(tl::Color(1, 1, 1, 1));
      }
      // Glass stays out of buildingMats, so no later recolouring touches the windows.
      if (isGlass(slot->name)) continue;
      if (neutralMat) {
        slot->setColor(neutralMat->color());
        takeLook(*slot, *neutralMat);
      }
      // The wall slot lands here as well as in buildingWallMat, so loops over buildingMats cover
      // it too.
      buildingMats.push_back(slot);
    }
  if (captureCircleMat && neutralMat) takeLook(*captureCircleMat, *neutralMat);
}

CaptureTriggerHandler::Side CaptureTriggerHandler::sideOf(const tl::Collider& c) {
  if (c.gameObject().compareTag("Player")) return Side::Player;
  if (c.gameObject().compareTag("Enemy")) return Side::Enemy;
  return Side::None;
}

// Without a spawner the barracks reads as neutral. Entering fighters then take the direct path in
// onTriggerEnter, which recolours, while setOwner() returns without effect.
CaptureTriggerHandler::Side CaptureTriggerHandler::owner() const {
  const BanditSpawnController* spawner = _banditSpawnController.tryGet();
  if (!spawner) return Side::None;
  switch (spawner->CurrentBarracksOwner()) {
    case Owner::Player: return Side::Player;
    case Owner::Enemy: return Side::Enemy;
    default: return Side::None;
  }
}

void CaptureTriggerHandler::setOwner(Side side, const tl::Collider* member) {
  BanditSpawnController* spawner = _banditSpawnController.tryGet();
  if (!spawner) return;
  const Owner now = side == Side::Player ? Owner::Player : side == Side::Enemy ? Owner::Enemy : Owner::None;
  // Must be tested before the spawner is changed, because owner() reads the spawner. The cue is
  // for a real gain by the player's side, from neutral or from the enemy, and not for a further
  // member walking in.
  if (side == Side::Player && owner() != Side::Player) {
    game::HapticHandler::SmallHaptic();
    game::SoundCues::Play(game::Cue::Capture);
  }
  // A capture hands the barracks to the capturer's gang or squad; a member of the side that
  // already holds it changes nothing.
  if (spawner->CurrentBarracksOwner() == now) return;
  // With a living fighter the spawner learns who captured; once the fighter is gone only the owner
  // value can be passed on.
  if (member) spawner->capturedBy(now, member->gameObject());
  else spawner->setCurrentBarracksOwner(now);
}

bool CaptureTriggerHandler::banditsStanding() const {
  const BanditSpawnController* spawner = _banditSpawnController.tryGet();
  return spawner && !spawner->BanditsOnBase().empty();
}

// Entries can be dead between two prunings in onFrame, so the search steps over them instead of
// taking the front one.
tl::Collider* CaptureTriggerHandler::registeredDefender() const {
  for (const auto& c : playersColliders)
    if (tl::Collider* collider = c.tryGet()) return collider;
  return nullptr;
}

// Keeps each collider at most once in a list, so a fighter that enters again is not counted twice
// and one removal is enough.
void CaptureTriggerHandler::addOnce(std::vector<tl::Ref<tl::Collider>>& list, tl::Collider& c) {
  if (std::none_of(list.begin(), list.end(), [&c](const auto& e) { return e == &c; })) list.emplace_back(&c);
}

void CaptureTriggerHandler::remove(std::vector<tl::Ref<tl::Collider>>& list, const tl::Collider& c) {
  std::erase_if(list, [&c](const auto& e) { return e.tryGet() == &c; });
}

// Can return nullptr when that side's material is not set; callers check before using it.
const tl::Material* CaptureTriggerHandler::lookOf(Side side) const {
  return side == Side::Player ? playerMat.get() : side == Side::Enemy ? enemyMat.get() : neutralMat.get();
}

// Colours fade over kRecolourTime while the other material values switch at once. Callers pass
// Player or Enemy; any side other than Player gets the enemy colour as its base, so this is not
// the way to a neutral look.
tl::Tween CaptureTriggerHandler::recolour(Side side) {
  const tl::Material* look = lookOf(side);
  const tl::Color base = side == Side::Player ? playersColorBase : enemiesColorBase;
  auto give = [&](const tl::MaterialPtr& m, const tl::Object& owner) {
    tl::tween::tweenColor(owner, [m] { return m->color(); }, [m](tl::Color c) { m->setColor(c); }, base, kRecolourTime);
    if (look) takeLook(*m, *look);
  };
  tl::MeshRenderer* building = buildingMeshRenderer.tryGet();
  if (building)
    for (const tl::MaterialPtr& m : buildingMats) give(m, *building);
  if (tl::MeshRenderer* circle = captureCircleRenderer.tryGet(); circle && captureCircleMat) give(captureCircleMat, *circle);
  if (building && buildingWallMat) {
    const tl::MaterialPtr wall = buildingWallMat;
    return tl::tween::tweenColor(*building, [wall] { return wall->color(); }, [wall](tl::Color c) { wall->setColor(c); }, base,
                                 kRecolourTime);
  }
  // Without a wall the recolouring still takes its second.
  recolourClock_ = 0;
  // The end of this run from 0 to 1 stands in for the end of the wall's fade, so a callback hung
  // on the returned tween still comes after the same time.
  return tl::tween::tweenFloat(*this, [this] { return recolourClock_; }, [this](float v) { recolourClock_ = v; }, 1, kRecolourTime);
}

void CaptureTriggerHandler::onTriggerEnter(tl::Collider& other) {
  const Side side = sideOf(other);
  if (side == Side::None) return;
  const Side held = owner();
  // Only a barracks held by the opposite side is contested. For example, an "Enemy" fighter
  // entering a Player barracks is listed as a challenger, but entering a neutral one makes it a
  // defender straight away.
  if (held != Side::None && held != side) {
    addOnce(enemiesColliders, other);
    // Any bandit or registered defender blocks the attempt here; the challenger stays listed, so
    // onFrame can start timing once they are gone.
    if (banditsStanding() || !playersColliders.empty()) return;
    tl::Ref<tl::Collider> entering(&other);
    recolour(side).onComplete(
        [this, side, entering] {
          // A challenger still listed means that the timed path through onFrame and onTriggerStay
          // decides, so this callback steps aside.
          if (!enemiesColliders.empty()) return;
          tl::Collider* c = entering.tryGet();
          setOwner(side, c);
          if (c) addOnce(playersColliders, *c);
        },
        tl::Ref<tl::Object>(this));
    return;
  }
  recolour(side);
  setOwner(side, &other);
  addOnce(playersColliders, other);
}

// The list is chosen by the owner at the moment of leaving. In a neutral barracks nobody is a
// challenger, so the collider is looked for among playersColliders.
void CaptureTriggerHandler::onTriggerExit(tl::Collider& other) {
  const Side side = sideOf(other);
  if (side == Side::None) return;
  const Side held = owner();
  const bool challenger = (side == Side::Player && held == Side::Enemy) || (side == Side::Enemy && held == Side::Player);
  remove(challenger ? enemiesColliders : playersColliders, other);
}

void CaptureTriggerHandler::onFrame() {
  // Drops colliders that no longer exist. A dead defender left in its list would hold the timer at
  // 0, and a dead challenger would keep it running.
  std::erase_if(enemiesColliders, [](const auto& c) { return !c; });
  std::erase_if(playersColliders, [](const auto& c) { return !c; });
  if (!enemiesColliders.empty() && !banditsStanding() && playersColliders.empty()) {
    time += engine().time().deltaTime();
    // The limit itself is not enough: with frames of 0.25 s the time reaches 1.0 on the fourth
    // frame, and the flag goes up on the fifth, at 1.25.
    if (time > kChallengeTime) isCheckingBaseOwner = true;
  } else {
    // A challenge has to be unbroken, so one frame with a bandit, a defender or no challenger
    // starts the count again.
    time = 0;
  }
  developmentKeys();
}

void CaptureTriggerHandler::onTriggerStay(tl::Collider& other) {
  if (!isCheckingBaseOwner) return;
  const Side side = sideOf(other);
  // A collider of neither side leaves the flag raised, so it cannot use up the capture meant for a
  // fighter.
  if (side == Side::None) return;
  time = 0;
  // Lowered by the first fighter to report, so one finished challenge gives one capture even with
  // several fighters in the circle.
  isCheckingBaseOwner = false;
  // The side that was challenging now holds the barracks, so its members no longer count as
  // challengers.
  enemiesColliders.clear();
  recolour(side);
  setOwner(side, &other);
  addOnce(playersColliders, other);
}

void CaptureTriggerHandler::refreshLook() {
  // The cached colours are read again first, because recolour() uses them for later captures. That
  // happens even when the current owner has no look and the method returns early.
  if (playerMat) playersColorBase = playerMat->color();
  if (enemyMat) enemiesColorBase = enemyMat->color();
  const Side side = owner();
  const tl::Material* look = lookOf(side);
  if (!look) return;
  const tl::Color base = side == Side::Player ? playersColorBase : side == Side::Enemy ? enemiesColorBase : look->color();
  for (const tl::MaterialPtr& m : buildingMats) {
    m->setColor(side == Side::None ? look->color() : base);
    takeLook(*m, *look);
  }
  if (buildingWallMat && side != Side::None) buildingWallMat->setColor(base);
  if (captureCircleMat) {
    captureCircleMat->setColor(side == Side::None ? look->color() : base);
    takeLook(*captureCircleMat, *look);
  }
}

// The building changes at once, while the circle fades over kRecolourTime.
void CaptureTriggerHandler::neutralLookNow() {
  if (!neutralMat) return;
  if (buildingWallMat) buildingWallMat->setColor(tl::Color(1, 1, 1, 1));
  for (const tl::MaterialPtr& m : buildingMats) {
    m->setColor(neutralMat->color());
    takeLook(*m, *neutralMat);
  }
  if (tl::MeshRenderer* circle = captureCircleRenderer.tryGet(); circle && captureCircleMat) {
    const tl::MaterialPtr m = captureCircleMat;
    tl::tween::tweenColor(*circle, [m] { return m->color(); }, [m](tl::Color c) { m->setColor(c); }, neutralMat->color(),
                          kRecolourTime);
    takeLook(*m, *neutralMat);
  }
}

void CaptureTriggerHandler::developmentKeys() {
  // Keyboard aids for looking at the colours; the owner does not change.
  const auto& input = engine().moduleOrAdd<tl::Input>();
  if (input.developmentKeyPressed("W")) neutralLookNow();
  if (input.developmentKeyPressed("E")) recolour(Side::Player);
  if (input.developmentKeyPressed("R")) recolour(Side::Enemy);
}

}  // namespace territory
