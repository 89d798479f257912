/*
 * The car has two modes, chosen by the fuel left: driven by physics forces from the joystick, or
 * taken back to its starting place by the navigation agent. Fuel is spent in the frame step while
 * the pointer is held, and the physics step reads it to pick the mode. The body is kinematic and
 * the agent enabled only on the way home, so the two do not move the car at once. When the level
 * is over, both steps stop and the body is frozen.
 */
#include "vehicles/CarController.h"

#include <algorithm>

#include "framework/SharedFacts.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace vehicles {

namespace {
bool levelOver() {
  using State = game::GameState;
  return game::currentGameState == State::LevelComplete || game::currentGameState == State::LevelFailed;
}
float flatDistance(const tl::Vec3& a, const tl::Vec3& b) { return glm::length(tl::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

tl::Vec3 CarController::turnToward(const tl::Vec3& forward, const tl::Vec3& direction, float rotateSpeed, float dt) {
  // The clamp keeps a long step from turning past the direction. The curve eases small steps: 0.1
  // gives a blend of 0.028, and 0.5 gives 0.5. The result is not of unit length, so the caller
  // normalises it.
  const float u = std::clamp(rotateSpeed * dt, 0.0f, 1.0f);
  const float blend = u * u * (3 - 2 * u);
  return forward + (direction - forward) * blend;
}

tl::Body* CarController::body() const { return rb ? rb.tryGet() : getComponent<tl::Body>(); }

void CarController::onStart() {
  // This is the garage spot for the way home, so the car has to stand there when it starts.
  firstPos = gameObject().position();
  joystick = scene().findObjectOfType<tl::Joystick>();
  _navMeshAgent = getComponent<tl::NavAgent>();
  rb = getComponent<tl::Body>();
  if (auto* agent = _navMeshAgent.tryGet()) agent->setEnabled(false);
  if (!rb) tl::log::error("CarController on '" + gameObject().path() + "': no Body on the car, it cannot be driven");
  if (!joystick) tl::log::warning("CarController on '" + gameObject().path() + "': no joystick in the scene");
}

void CarController::onEnable() {
  // A huge value makes any real distance count as headway at first.
  closest_ = 1e9f;
  stuckFor_ = 0;
  if (auto* sound = carEngine.tryGet()) sound->play();
}

void CarController::onDisable() {
  if (auto* sound = carEngine.tryGet()) {
    sound->stop();
    sound->setVolume(0);
  }
}

void CarController::onFrame() {
  if (levelOver()) return;
  if (tl::Input::of(engine()).pointerHeld()) timeBenzinValue -= engine().time().deltaTime();
}

void CarController::onPhysicsStep() {
  tl::Body* body = rb.tryGet();
  if (!body) return;
  if (levelOver()) {
    body->isKinematic = true;
    return;
  }
  if (timeBenzinValue <= 0) {
    driveHome();
    return;
  }
  drive(engine().time().deltaTime());
}

void CarController::driveHome() {
  tl::Body& body = *rb.tryGet();
  body.isKinematic = true;
  body.setVelocity(tl::Vec3(0.0f));
  if (isInGarage) return;  // home: it waits there to be switched off
  tl::NavAgent* agent = _navMeshAgent.tryGet();
  // True only on the first step of the trip, since the agent is enabled inside. The engine goes to
  // full volume here because it no longer follows the pointer.
  if (agent && !agent->enabled()) {
    agent->setEnabled(true);
    closest_ = flatDistance(gameObject().position(), firstPos);
    stuckFor_ = 0;
    if (auto* sound = carEngine.tryGet()) sound->setVolume(1);
  }
  // A car that cannot find its way (no agent, or off the mesh) is put back in its garage at once
  // rather than left standing with the leader inside.
  if (!agent || !agent->setDestination(firstPos)) {
    tl::log::warning("CarController on '" + gameObject().path() + "': no way back over the navigation mesh, the car is put in its garage");
    // The distance measured next is then 0, so the same step counts as the arrival.
    gameObject().setPosition(firstPos);
  }
  float left = flatDistance(gameObject().position(), firstPos);
  // The crowd may stop an agent short of the spot (its radius, or a fighter in the way): once it
  // stands still nearby, or makes no headway for a while, the car is put on its spot.
  const float dt = engine().time().deltaTime();
  // Headway has to beat the best distance so far by a margin, so jitter on the spot does not reset
  // the timer.
  if (left < closest_ - kHeadway) {
    closest_ = left;
    stuckFor_ = 0;
  } else {
    stuckFor_ += dt;
  }
  // Standing still counts only near the garage; a halt farther away is left to the stuck timer.
  const bool stoppedNear = left < kNearGarage && agent && agent->currentSpeed() < kStopped;
  if (left >= kGarageReach && (stoppedNear || stuckFor_ > kStuckSeconds)) {
    gameObject().setPosition(firstPos);
    left = 0;
  }
  if (left < kGarageReach) {
    isInGarage = true;
    if (agent) agent->setEnabled(false);
  }
}

void CarController::drive(float dt) {
  tl::Body& body = *rb.tryGet();
  // Undoes the kinematic state, in which forces would have no effect.
  body.isKinematic = false;
  const tl::Joystick* stick = joystick.tryGet();
  const tl::Vec3 direction =
      stick ? tl::math::kForward * stick->vertical() + tl::math::kRight * stick->horizontal() : tl::Vec3(0.0f);
  // The speed limit only withholds further push; it does not cut the speed the car already has.
  if (glm::length(direction) > 0 && body.speed() < kTopSpeed) body.addForce(direction * speed * dt, tl::ForceMode::Force);
  // The factor applies per physics step, not per second, so a different step length changes the
  // handling.
  body.setVelocity(body.velocity() * kVelocityKeep);

  const bool held = tl::Input::of(engine()).pointerHeld();
  changeEngineVolume(held ? fadeSoundSpeeed * dt : -fadeSoundSpeeed * dt);
  if (!held) return;
  const tl::Vec3 d = glm::length(direction) > 0 ? glm::normalize(direction) : tl::Vec3(0.0f);
  // With the stick centred, `d` is zero and the blend only shortens the forward vector, so the
  // heading stays.
  tl::Vec3 f = turnToward(gameObject().forward(), d, rotateSpeed, dt);
  f.y = 0;
  // Blending toward the opposite direction can give a vector near zero, which cannot be
  // normalised; the turn is skipped for that step.
  if (glm::length(f) > 1e-4f) body.moveRotation(tl::math::lookRotation(glm::normalize(f)));
}

void CarController::changeEngineVolume(float change) {
  if (auto* sound = carEngine.tryGet()) sound->setVolume(std::clamp(sound->volume() + change, 0.0f, 1.0f));
}

}  // namespace vehicles
