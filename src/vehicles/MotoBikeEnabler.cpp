/*
 * Runs either of two areas, chosen by isGoingToBase, that act on one bike and on the leader who
 * walks in. A trigger contact leads to mount() or dismount(), which switch parent, speeds, hit
 * points, engine sound, animation and bar together, so a change to one may need its counterpart in
 * the other. The hit points held before mounting become the mark that onFrame() watches; falling
 * below it while riding leads to explode(). baseHealth and isEntered belong to each component, so
 * two areas do not share them: they meet through the bike's parent and active state.
 */
#include "vehicles/MotoBikeEnabler.h"

#include <algorithm>

#include "facilities/BikeZones.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "player/CharacterMovement.h"
#include "player/PlayerHealth.h"
#include "vehicles/BikeHealthBar.h"
#include "vehicles/MotoBikeEngineSound.h"

namespace vehicles {

namespace {
// The bar's canvas sits two levels above the bar's image.
tl::Canvas* canvasAbove(const BikeHealthBar& bar) {
  tl::GameObject* parent = bar.gameObject().parent();
  tl::GameObject* grand = parent ? parent->parent() : nullptr;
  return grand ? grand->getComponent<tl::Canvas>() : nullptr;
}
}  // namespace

void MotoBikeEnabler::onStart() {
  tl::GameObject* b = bike.tryGet();
  if (!b) {
    tl::log::error("MotoBikeEnabler on '" + gameObject().path() + "': bike is not set, the area does nothing");
    return;
  }
  // park() brings the bike back to this pose, so it must be read before a mount moves the bike.
  startPos = b->position();
  startRot = b->rotation();
  _motoBikeEngineSound = b->getComponent<MotoBikeEngineSound>();
}

bool MotoBikeEnabler::IsRidden() const {
  tl::GameObject* b = bike.tryGet();
  return b && b->parent() && b->parent()->compareTag("PlayerLeader");
}

void MotoBikeEnabler::onTriggerEnter(tl::Collider& other) {
  tl::GameObject& leader = other.gameObject();
  tl::GameObject* b = bike.tryGet();
  if (!leader.compareTag("PlayerLeader") || !b || !b->activeInHierarchy()) return;
  if (!characterMovement) characterMovement = leader.getComponent<player::CharacterMovement>();
  // In the car the leader passes by.
  if (auto* movement = characterMovement.tryGet(); movement && !movement->enabled()) return;
  isEntered = true;
  if (isGoingToBase)
    dismount(leader);
  else
    mount(leader);
}

void MotoBikeEnabler::mount(tl::GameObject& leader) {
  tl::GameObject& b = *bike.tryGet();
  // Entering again while riding would otherwise add motoBikeHP a second time and raise baseHealth
  // to the boosted value.
  if (b.parent() == &leader) return;  // already riding
  b.setParent(&leader, false);
  b.setLocalPosition(kSeat);
  b.setLocalEuler(kSeatEuler);
  makeEffect(poofEffect, b.position());
  if (auto* movement = characterMovement.tryGet()) movement->setIsBiking(true);
  if (auto* sound = _motoBikeEngineSound.tryGet()) sound->setEnabled(true);
  takeHealth(leader);
  setOnBike(true);
  takeBar(leader);
  auto* health = _playerHealth.tryGet();
  if (health) {
    // Read before the bike's share is added: a leader at 700 with motoBikeHP at 1000 rides with
    // 1700, and the bike is used up once they drop to 699.
    baseHealth = health->HealthPoints();
    if (auto* bar = _bikeHealthBar.tryGet()) bar->setBaseHealth(baseHealth);
  }
  showBar(true);
  if (health) health->setHealthPoints(health->HealthPoints() + motoBikeHP);
  if (auto* movement = characterMovement.tryGet()) {
    movement->setSpeed(kRidingSpeed);
    movement->setRotateSpeed(kRidingRotateSpeed);
  }
}

void MotoBikeEnabler::dismount(tl::GameObject& leader) {
  if (auto* movement = characterMovement.tryGet()) movement->setIsBiking(false);
  if (auto* sound = _motoBikeEngineSound.tryGet()) sound->setEnabled(false);
  takeHealth(leader);
  takeBar(leader);
  showBar(false);
  setOnBike(false);
  tl::GameObject& b = *bike.tryGet();
  // Made before park(), while the bike is still where the leader gets off.
  makeEffect(poofEffect, b.position());
  park(b);
  if (auto* health = _playerHealth.tryGet()) health->setHealthPoints(kFootHealth);
  setFootSpeed();
}

void MotoBikeEnabler::onFrame() {
  if (isGoingToBase) return;
  if (auto* movement = characterMovement.tryGet(); movement && !movement->enabled()) return;
  auto* health = _playerHealth.tryGet();
  tl::GameObject* b = bike.tryGet();
  if (!health || !b) return;
  // Only a ridden bike can be used up: a parked one keeps its hit points whatever the leader's.
  if (health->HealthPoints() < baseHealth && b->activeSelf() && IsRidden()) explode(*b);
  // explode() leaves the riding speeds in place; this step, reached in the same frame, resets them
  // and clears isEntered so that it does not repeat until the next entry.
  if (!b->activeSelf() && isEntered) {
    isEntered = false;
    setFootSpeed();
  }
}

void MotoBikeEnabler::explode(tl::GameObject& b) {
  if (auto* sound = explosionSound.tryGet()) sound->play();
  // With hit points at zero or above, onFrame() cannot trigger a second explosion until the next
  // mount sets a new mark.
  baseHealth = 0;
  makeEffect(_particleSystem, b.position());
  park(b);
  // An inactive bike makes onTriggerEnter() return early, so walking into the area does nothing
  // until the bike is active again.
  b.setActive(false);
  if (auto* rebuy = rebuyZone())
    rebuy->ReActivateButton();
  else
    tl::log::warning("MotoBikeEnabler on '" + gameObject().path() + "': no re-buy zone, the bike cannot be bought again");
  setOnBike(false);
  if (auto* movement = characterMovement.tryGet()) movement->setIsBiking(false);
  if (auto* sound = _motoBikeEngineSound.tryGet()) sound->setEnabled(false);
  showBar(false);
}

facilities::MotoBikeReBuy* MotoBikeEnabler::rebuyZone() { return _motoBikeReBuy.tryGet(); }

void MotoBikeEnabler::takeHealth(tl::GameObject& leader) {
  if (!_playerHealth) _playerHealth = leader.getComponent<player::PlayerHealth>();
}

void MotoBikeEnabler::takeBar(tl::GameObject& leader) {
  if (!_bikeHealthBar) _bikeHealthBar = leader.getComponentInChildren<BikeHealthBar>();
}

void MotoBikeEnabler::showBar(bool shown) {
  auto* bar = _bikeHealthBar.tryGet();
  if (!bar) return;
  bar->setEnabled(shown);
  if (tl::Canvas* canvas = canvasAbove(*bar)) canvas->setEnabled(shown);
}

void MotoBikeEnabler::setOnBike(bool onBike) {
  auto* movement = characterMovement.tryGet();
  if (tl::AnimationController* animator = movement ? movement->Animator() : nullptr) animator->setBool("IsOnBike", onBike);
}

void MotoBikeEnabler::setFootSpeed() {
  if (auto* movement = characterMovement.tryGet()) {
    movement->setSpeed(kFootSpeed);
    movement->setRotateSpeed(kFootRotateSpeed);
  }
}

void MotoBikeEnabler::park(tl::GameObject& b) {
  // Detached first, so the bike no longer follows the leader when its starting pose is set.
  b.setParent(nullptr, true);
  b.setPosition(startPos);
  b.setRotation(startRot);
}

void MotoBikeEnabler::makeEffect(const tl::TemplateRef& effect, const tl::Vec3& at) {
  if (!effect) return;
  tl::GameObject& made = effect.instantiate(scene(), at, tl::math::identity(), nullptr);
  // A one-off effect goes once it has played.
  float life = kEffectLife;
  // Looping effects are left out and kEffectLife is the floor: durations of 0.5 and 2.5 give 2.5
  // seconds, 0.5 alone gives 1.
  for (tl::ParticleEffect* p : made.getComponentsInChildren<tl::ParticleEffect>())
    if (!p->loop) life = std::max(life, p->duration);
  scene().destroy(made, life);
}

}  // namespace vehicles
