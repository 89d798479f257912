/*
 * Turns the joystick into the velocity of the gang's moving point, while the tether places its own
 * object on the leader.
 */
#include "player/PlayerMovement.h"

#include "framework/SharedFacts.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Body.h"
#include "platform/scene/Engine.h"

namespace player {

void PlayerMovement::onStart() { _rigidbody = getComponent<tl::Body>(); }

void PlayerMovement::onPhysicsStep() {
  if (!_rigidbody) return;
  if (game::currentGameState == game::GameState::LevelComplete) {
    // The body's last velocity is replaced by zero, since no later step steers it.
    _rigidbody->setVelocity(tl::Vec3(0.0f));
    return;
  }
  tl::Vec3 direction(0.0f);
  if (auto* stick = variableJoystick.tryGet())
    direction = tl::math::kForward * stick->vertical() + tl::math::kRight * stick->horizontal();
  // Half deflection forward with a 0.02 s step gives 0.5 x 0.02 x 425 = 4.25 units a second.
  _rigidbody->setVelocity(direction * engine().time().fixedDeltaTime() * speedMoving);
}

void LeaderTether::follow() {
  const tl::GameObject* target = leader.tryGet();
  if (!target) return;
  tl::GameObject& self = gameObject();
  const tl::Vec3 at = target->position();
  // Only x and z follow the leader; the height stays.
  self.setPosition(tl::Vec3(at.x, self.position().y, at.z));
}

}  // namespace player
