/*
 * Subtracts damage from a fighter's hit points and runs the death sequence on the hit that brings
 * them to zero or below. That sequence sets isKilled, and onFrame then waits for the death
 * animation to end before it deactivates the leader or leaves another fighter's body behind.
 * Regeneration shares healthPoints with TakeDamage and runs only for a living leader.
 */
#include "player/PlayerHealth.h"

#include "framework/SoundCues.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/GunDrop.h"
#include "player/CameraFollowing.h"
#include "player/FallenBody.h"
#include "services/HapticHandler.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"

namespace player {

void PlayerHealth::onStart() {
  // Regeneration stops once the hit points reach the value held here.
  maxHealth_ = healthPoints;
  findParts();
}

void PlayerHealth::findParts() {
  if (partsFound_) return;
  partsFound_ = true;
  _animator = getComponent<tl::AnimationController>();
  agent = getComponent<tl::NavAgent>();
  isMainChar_ = gameObject().compareTag("PlayerLeader");
  if (isMainChar_) _characterMovement = getComponent<CharacterMovement>();
  else _gunLootController = dynamic_cast<tl::Component*>(gameObject().getComponentInChildren<GunDrop>(true));
}

void PlayerHealth::TakeDamage(int damage) {
  healthPoints -= damage;
  isDamageTaken = true;
  if (isMainChar_ && !isKilled) game::HapticHandler::SmallHaptic();
  // Later hits still lower the number but cannot start a second death sequence.
  if (isKilled) return;
  if (healthPoints > 0) {
    game::SoundCues::Play(game::Cue::Hit);
    return;
  }
  game::SoundCues::Play(game::Cue::Death);
  findParts();  // a hit before the fighter's first frame
  if (agent) agent->setEnabled(false);
  if (isMainChar_) {
    if (auto* s = audio.tryGet()) s->play();
  } else {
    // Fallen fighters other than the leader drop their gun, if they carry one, and leave the
    // layers any sight or attack query looks at.
    if (auto* loot = dynamic_cast<GunDrop*>(_gunLootController.tryGet())) loot->DropGun();
    gameObject().setLayer(0);
  }
  if (_animator) {
    _animator->setTrigger("IsDead");
  } else {
    if (auto* s = audio.tryGet()) {
      s->pitch = engine().random().range(1.0f, 1.15f);
      s->play();
    }
    if (auto* e = explosion.tryGet()) e->play();
    CameraFollowing::shakeForBlast(scene(), gameObject().position());
    scene().destroy(gameObject(), 1.5);
  }
  isKilled = true;
}

void PlayerHealth::onFrame() {
  // An object whose destruction is already pending leaves no body.
  if (isKilled && deathAnimationEnded(_animator)) {
    if (isMainChar_)
      gameObject().setActive(false);
    else if (!gameObject().destroyPending())
      FallenBody::leave(gameObject(), bodySeconds);
  }
  if (isMainChar_ && !isKilled) regenerate();
}

void PlayerHealth::regenerate() {
  auto* movement = _characterMovement.tryGet();
  if (!movement || movement->IsEnemyInSightRange() || healthPoints >= maxHealth_) return;
  // Time adds up only on frames that pass the check above, so an interrupted regeneration keeps
  // the part of the second already counted.
  time_ += engine().time().deltaTime();
  if (time_ > 1.0f) {
    time_ = 0;
    // At 98 of a maximum of 100, a step of 5 gives 103, and the check above then holds back
    // further steps.
    healthPoints += hpRegeneration;  // one step may end above the maximum
  }
}

}  // namespace player
