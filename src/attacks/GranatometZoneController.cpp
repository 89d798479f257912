/*
 * Each frame a finished level takes the circle down; otherwise the circle is steered first and the
 * release checked after, so a launch uses that same frame's position. A launch gathers its targets
 * with an overlap query, then starts the rocket's tween, or a plain timed call when there is no
 * rocket template. Both ways carry the target list to the blast. The launch count rises at once,
 * so other code can spot a launch by comparing it with an earlier value, while the in-flight count
 * covers the time from launch to blast.
 */
#include "attacks/GranatometZoneController.h"

#include <algorithm>

#include "attacks/RocketRotator.h"
#include "framework/SharedFacts.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/CameraFollowing.h"
#include "player/EnemyHealth.h"

namespace attacks {

namespace {
bool levelOver() {
  using State = game::GameState;
  return game::currentGameState == State::LevelComplete || game::currentGameState == State::LevelFailed;
}
}  // namespace

void GranatometZoneController::onStart() {
  variableJoystick = tl::Joystick::find(scene());
  if (tl::Camera* cam = tl::Camera::main(scene())) _cameraFollowing = cam->getComponent<player::CameraFollowing>();
}

// Half the world width, parents' scales included: a circle scaled to 6 hits within 3 units. Only x
// is read, so uneven scaling would make the drawn shape and the hit area differ.
float GranatometZoneController::radius() const { return 0.5f * gameObject().lossyScale().x; }

void GranatometZoneController::onFrame() {
  if (levelOver()) {
    gameObject().setActive(false);
    return;
  }
  steer(engine().time().deltaTime());
  if (tl::Input::of(engine()).pointerReleased()) launch();
}

void GranatometZoneController::steer(float dt) {
  auto* stick = variableJoystick.tryGet();
  if (!stick) return;
  // The deflection is not normalised, so half a push gives half the speed: 0.5 * 5 = 2.5 units a
  // second.
  const tl::Vec3 m = tl::Vec3(0, 0, 1) * stick->vertical() + tl::Vec3(1, 0, 0) * stick->horizontal();
  if (glm::length(m) <= 0) return;
  tl::GameObject& self = gameObject();
  tl::Vec3 p = self.position() + m * speed * dt;
  if (auto* muzzle = muzzlePos.tryGet()) {
    // Within the launcher's reach, measured on the ground.
    const tl::Vec3 from = muzzle->position();
    tl::Vec2 d(p.x - from.x, p.z - from.z);
    const float len = glm::length(d);
    if (len > reach && len > 0) {
      // Pulls the point back along its own direction: with reach 80 and an offset of (60, 80), len
      // is 100, the factor 0.8 and the new offset (48, 64). A negative reach counts as 0 and pins
      // the circle to the muzzle; the test for len > 0 keeps that case from dividing by zero.
      d *= std::max(reach, 0.0f) / len;
      p.x = from.x + d.x;
      p.z = from.z + d.y;
    }
  }
  self.setPosition(p);
}

void GranatometZoneController::launch() {
  ++launches_;
  tl::GameObject& self = gameObject();
  const tl::Vec3 centre = self.position();
  // The targets are fixed now: who walks out during the flight is still hit, newcomers are not.
  auto& physics = engine().moduleOrAdd<tl::PhysicsWorld>();
  hitColliders.clear();
  std::vector<tl::Ref<player::EnemyHealth>> targets;
  for (tl::Collider* c : physics.overlapSphere(centre, radius(), _layerMask.bits)) {
    hitColliders.emplace_back(c);
    auto* health = c->gameObject().getComponentInParent<player::EnemyHealth>();
    if (!health) continue;
    tl::Ref<player::EnemyHealth> ref(health);
    // An enemy with several colliders turns up once for each of them; one entry per health keeps
    // the damage to a single hit.
    if (std::find(targets.begin(), targets.end(), ref) == targets.end()) targets.push_back(ref);
  }
  const tl::Vec3 muzzle = muzzlePos ? muzzlePos->position() : centre;
  const tl::Vec3 blastAt = centre + kBlastAbove;
  if (auto* shot = rocketShot.tryGet()) shot->playDelayed(kLaunchDelay);
  // Raised before the two ways part, since both end in blast(), which lowers it again.
  ++inFlight_;
  if (!rocketBullet) {
    tl::log::warning("GranatometZoneController on '" + self.path() + "': rocketBullet is not set, the blast comes without a rocket");
    invoke("blast", kLaunchDelay + kFlight, [this, targets, blastAt] { blast(targets, blastAt, {}); });
    return;
  }
  tl::GameObject& rocket = rocketBullet.instantiate(scene(), muzzle);
  if (auto* rotator = rocket.getComponent<RocketRotator>()) rotator->SetHitZone(&self);
  if (auto* f = _cameraFollowing.tryGet()) f->setCurrentTarget(&rocket);
  tl::Ref<tl::GameObject> rocketRef(&rocket);
  // Landing comes 0.5 + 1.25 = 1.75 s after the release, the same time as without a rocket.
  // Targets and blast point are captured by value, so moving the circle meanwhile changes neither.
  tl::tween::jump(rocket, centre + kLandingAbove, kArcHeight, 1, kFlight)
      .setDelay(kLaunchDelay)
      .setEase(tl::Ease::Linear)
      .onComplete([this, targets, blastAt, rocketRef] { blast(targets, blastAt, rocketRef); }, tl::Ref<tl::Object>(this));
}

void GranatometZoneController::blast(const std::vector<tl::Ref<player::EnemyHealth>>& targets, const tl::Vec3& at,
                                     tl::Ref<tl::GameObject> rocket) {
  --inFlight_;
  // The references are resolved only now, because an enemy may have been destroyed during the
  // flight.
  for (const auto& target : targets)
    if (auto* health = target.tryGet()) health->TakeDamage(damage);
  if (auto* effect = _particleSystem.tryGet()) {
    effect->gameObject().setPosition(at);
    effect->play();
  }
  if (auto* sound = rocketExplosion.tryGet()) sound->play();
  player::CameraFollowing::shakeForBlast(scene(), at, 0.7f);
  if (auto* r = rocket.tryGet()) r->scene().destroy(*r);
}

}  // namespace attacks
