/*
 * Takes an enemy's damage and carries it through death. TakeDamage does the killing in one call:
 * it stops the agent, starts the animation or the explosion, and takes the object out of its layer
 * and group. With an animator, onFrame then waits for the death animation to end and hands over to
 * FallenBody; without one, the object is destroyed after 1.5 s.
 */
#include "player/EnemyHealth.h"

#include "framework/SoundCues.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/CameraFollowing.h"
#include "player/FallenBody.h"

namespace player {

bool deathAnimationEnded(const tl::AnimationController* animator) {
  // The state is checked as well, because the time alone could also reach 1 in another state that
  // has played through.
  return animator && animator->isInState("Death") && animator->normalizedTime() >= 1.0f;
}

void EnemyHealth::onStart() { findParts(); }

void EnemyHealth::findParts() {
  _animator = getComponent<tl::AnimationController>();
  agent = getComponent<tl::NavAgent>();
}

void EnemyHealth::TakeDamage(int damage) {
  healthPoints -= damage;
  isDamageTaken = true;
  if (isKilled) return;
  if (healthPoints > 0) {
    game::SoundCues::Play(game::Cue::Hit);
    return;
  }
  game::SoundCues::Play(game::Cue::Death);
  if (!started()) findParts();  // hit before its first frame
  if (agent) agent->setEnabled(false);
  if (_animator) {
    _animator->setTrigger("IsDead");
  } else {
    if (auto* e = explosion.tryGet()) e->play();
    CameraFollowing::shakeForBlast(scene(), gameObject().position());
    if (auto* s = deathSound.tryGet()) {
      s->pitch = engine().random().range(1.0f, 1.15f);
      s->play();
    }
    scene().destroy(gameObject(), 1.5);
  }
  gameObject().setLayer(0);  // "Default": no side's sight or attack query sees it
  isKilled = true;
  gameObject().setParent(nullptr);  // out of its squad's or base's living members at once
}

void EnemyHealth::onFrame() {
  // FallenBody::leave destroys the fighter, so the pending check keeps a further frame from
  // leaving a second body.
  if (isKilled && !gameObject().destroyPending() && deathAnimationEnded(_animator))
    FallenBody::leave(gameObject(), bodySeconds);
}

}  // namespace player
