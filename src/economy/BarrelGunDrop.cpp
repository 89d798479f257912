/*
 * Picks the gun's landing spot when it starts, then watches for the won level and sends the gun to
 * the leader with a single jump.
 */
#include "economy/BarrelGunDrop.h"

#include "framework/SharedFacts.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterMovement.h"

namespace game {

void BarrelGunDrop::onStart() {
  findLeader();
  auto& random = engine().random();
  const float x = random.range(0.0f, 3.0f);
  const float y = random.range(0.0f, 1.0f);
  const float z = random.range(0.0f, 3.0f);
  drop(gameObject().position() + tl::Vec3(x, y, z));
}

void BarrelGunDrop::onFrame() {
  if (currentGameState != GameState::LevelComplete || !isLootable || isNearPlayer) return;
  // Set before the leader is looked up, so the jump is tried only once.
  isNearPlayer = true;
  auto* leader = playerChar.tryGet();
  if (!leader) return;
  // Ends a hop still under way, which would otherwise move the gun along with the jump.
  tl::tween::kill(gameObject());
  tl::tween::jump(gameObject(), leader->gameObject().position() + tl::Vec3(0, 1.5f, 0), 1, 1, 1)
      .setDelay(engine().random().range(0.01f, 0.25f));
}

}  // namespace game
