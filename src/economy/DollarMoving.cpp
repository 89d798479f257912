/*
 * Flies a dollar toward its target frame by frame and pays the money wallet on contact. The flight
 * needs a target from setPlayer, a parent and a level not yet complete. Contact with the leader
 * pays even if no target was ever set.
 */
#include "economy/DollarMoving.h"

#include <algorithm>

#include "economy/AudioPickUpSoundManager.h"
#include "economy/LevelWallets.h"
#include "framework/SaturatingMath.h"
#include "framework/SharedFacts.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterMovement.h"

namespace game {

namespace {
bool levelComplete() { return currentGameState == GameState::LevelComplete; }
}  // namespace

void DollarMoving::onStart() {
  playerChar = scene().findObjectOfType<player::CharacterMovement>();
  if (auto* camera = tl::Camera::main(scene())) pickUpSound = camera->gameObject().getComponent<AudioPickUpSoundManager>();
}

void DollarMoving::setPlayer(tl::GameObject* target) {
  // Null clears the target, and the dollar then stays where it is.
  player = target;
  // Its bobbing would fight the flight for the height.
  if (target) tl::tween::kill(gameObject());
}

void DollarMoving::onFrame() {
  if (levelComplete() || !gameObject().parent()) return;
  tl::GameObject* target = player.tryGet();
  if (!target) return;
  const tl::Vec3 to = target->position() + tl::Vec3(0, 0.75f, 0);
  // Each frame covers a share of the distance left: at 0.02 s t is 0.3, so 10 units shrink to 7.
  // The clamp prevents overshooting when a frame lasts longer than 1/15 s.
  const float t = std::clamp(engine().time().deltaTime() * 15.0f, 0.0f, 1.0f);
  const tl::Vec3 from = gameObject().position();
  gameObject().setPosition(from + (to - from) * t);
}

void DollarMoving::onTriggerEnter(tl::Collider& other) {
  // Counted once, however often the leader's capsule brushes it before it goes.
  if (collected_ || !other.gameObject().compareTag("PlayerLeader")) return;
  collected_ = true;
  MoneyManager::SetCountOfMoney(addSat(MoneyManager::CountOfMoney(), kWorth));
  if (auto* sound = pickUpSound.tryGet()) sound->PlayPickUpMoneySound();
  if (levelComplete()) gameObject().setActive(false);
  else scene().destroy(gameObject(), 0.1);
}

}  // namespace game
