/*
 * Carries out one drive as a routine: seat the leader, wait for the car to be home or the level to
 * end, then undo the seating. canStart() admits a run, and isDriving_ stays set until the routine
 * finishes. seat() saves the leader's place, scale and hit points and switches its movement off;
 * getOut() restores scale and hit points, then setDown() places the leader and switches movement
 * back on, so the two are called in that order. The car's starting pose and full fuel are recorded
 * in onStart().
 */
#include "vehicles/PlayersCarActivator.h"

#include "facilities/Timer.h"
#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavWorld.h"
#include "platform/physics/Body.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"
#include "player/CameraFollowing.h"
#include "player/CharacterMovement.h"
#include "player/PlayerHealth.h"
#include "vehicles/CarController.h"

namespace vehicles {

namespace {

bool levelOver() {
  using State = game::GameState;
  return game::currentGameState == State::LevelComplete || game::currentGameState == State::LevelFailed;
}

// The leader's own capsule, apart from its character mover: it stands for the leader in the car.
tl::Collider* riderCapsule(tl::GameObject& leader) {
  // The cast skips a collider that is the character mover itself; picked as the capsule, it would
  // be switched on and straight off again by setOnFoot().
  for (tl::Collider* c : leader.getComponents<tl::Collider>())
    if (!dynamic_cast<tl::CharacterMover*>(c) && c->shape == tl::ColliderShape::Capsule) return c;
  return nullptr;
}

void setOnFoot(tl::GameObject& leader, bool onFoot) {
  if (auto* mover = leader.getComponent<tl::CharacterMover>()) mover->setEnabled(onFoot);
  if (tl::Collider* capsule = riderCapsule(leader)) capsule->setEnabled(!onFoot);
}

}  // namespace

void PlayersCarActivator::onStart() {
  if (tl::Camera* cam = tl::Camera::main(scene())) _cameraFollowing = cam->getComponent<player::CameraFollowing>();
  if (tl::GameObject* c = car.tryGet()) {
    firstCarPos = c->position();
    firstCarRot_ = c->rotation();
  } else {
    tl::log::error("PlayersCarActivator on '" + gameObject().path() + "': car is not set, the pad does nothing");
  }
  // Taken before a drive burns fuel, this value fills the tank at each launch; without a
  // controller it stays 30.
  if (CarController* controller = carController()) firstTimeBenzinValue = controller->TimeBenzinValue();
}

CarController* PlayersCarActivator::carController() const {
  if (auto* c = _carController.tryGet()) return c;
  tl::GameObject* c = car.tryGet();
  return c ? c->getComponent<CarController>() : nullptr;
}

facilities::Timer* PlayersCarActivator::cooldownTimer() const {
  if (auto* t = timer.tryGet()) return t;
  // A set cannot name a part of its nested timer canvas: the set's own timer serves.
  tl::GameObject* set = gameObject().parent();
  return set ? set->getComponentInChildren<facilities::Timer>(/*includeInactive=*/true) : nullptr;
}

// A second run during a drive would save the seated leader's state, such as 10000 hit points, over
// the values to be restored.
bool PlayersCarActivator::canStart() const { return !isDriving_ && carController() && player; }

void PlayersCarActivator::startRun() { activateDrivingIenum = startRoutine(activateDriving(player), "activateDriving"); }

tl::Routine PlayersCarActivator::activateDriving(tl::Ref<tl::GameObject> leader) {
  isDriving_ = true;
  tl::log::info("Driving!");
  if (auto* image = fillUpgradeImage.tryGet()) flash(*image);
  co_await tl::nextFrame();

  // Looked up after the wait, since either may have gone meanwhile; nobody is seated yet, so
  // clearing the flag is enough.
  CarController* controller = carController();
  tl::GameObject* l = leader.tryGet();
  if (!controller || !l) {
    isDriving_ = false;
    co_return;
  }
  controller->setEnabled(true);
  // A flag left set by the last drive would end the loop below before its first wait.
  controller->SetIsInGarage(false);
  controller->SetTimeBenzinValue(firstTimeBenzinValue);
  if (auto* f = _cameraFollowing.tryGet()) f->setCurrentTarget(&controller->gameObject());
  seat(*l);

  // The drive: the leader's hit points are held up until the car is home or the level is over.
  while (!controller->IsInGarage() && !levelOver()) {
    // Damage taken between resets comes off 10000, and getOut() later replaces the held value with
    // leaderHealth_.
    co_await tl::waitSeconds(kHoldEvery);
    if (auto* l2 = leader.tryGet())
      if (auto* health = l2->getComponent<player::PlayerHealth>()) health->setHealthPoints(kDrivingHealth);
  }

  controller->setEnabled(false);
  startCooldown();
  if (levelOver()) {
    // The drive ends where the car stands: it stops and the leader gets out beside it.
    if (tl::Body* body = controller->body()) {
      body->isKinematic = true;
      body->setVelocity(tl::Vec3(0.0f));
    }
    if (auto* l2 = leader.tryGet()) {
      getOut(*l2);
      // The offset turns with the car: unrotated at (10, 0, 5) it gives (12, 0, 5).
      setDown(l2, controller->gameObject().position() + controller->gameObject().rotation() * tl::Vec3(2, 0, 0));
    }
    isDriving_ = false;
    co_return;
  }
  co_await tl::waitSeconds(0.1);

  if (auto* l2 = leader.tryGet()) setOnFoot(*l2, true);
  // The car may count as home when merely near the spot, so it is put exactly on it; the leader,
  // still its child, moves along.
  if (tl::GameObject* c = car.tryGet()) c->setPosition(firstCarPos);
  if (auto* f = _cameraFollowing.tryGet(); f && leader) f->setCurrentTarget(leader.tryGet());
  co_await tl::waitSeconds(0.5);

  if (tl::GameObject* c = car.tryGet()) tl::tween::rotate(*c, firstCarRot_, 0.75f);
  if (auto* l2 = leader.tryGet()) {
    getOut(*l2);
    setDown(l2, leaderHome_);
  }
  // Set down on the pad again: the same stay, so the next drive needs the leader to step off.
  isPressed = true;
  isDriving_ = false;
}

void PlayersCarActivator::seat(tl::GameObject& leader) {
  if (auto* movement = leader.getComponent<player::CharacterMovement>()) movement->setEnabled(false);
  leaderHome_ = leader.position();
  if (tl::GameObject* s = playersPosInCar.tryGet()) leader.setPosition(s->position());
  if (tl::GameObject* c = car.tryGet()) {
    leader.setParent(c, true);
    if (tl::GameObject* s = playersPosInCar.tryGet()) leader.setRotation(s->rotation());
  }
  if (auto* health = leader.getComponent<player::PlayerHealth>()) leaderHealth_ = health->HealthPoints();
  // Read after the leader joins the car, and restored in getOut() before it is detached, so both
  // use the same parent.
  leaderScale_ = leader.localScale();
  setOnFoot(leader, false);
  leader.setLocalScale(tl::Vec3(1.0f));
}

void PlayersCarActivator::getOut(tl::GameObject& leader) {
  setOnFoot(leader, true);
  if (auto* f = _cameraFollowing.tryGet()) f->setCurrentTarget(&leader);
  if (auto* health = leader.getComponent<player::PlayerHealth>()) health->setHealthPoints(leaderHealth_);
  leader.setLocalScale(leaderScale_);
  leader.setParent(nullptr, true);
}

void PlayersCarActivator::setDown(tl::GameObject* leader, const tl::Vec3& at) {
  if (!leader) return;
  tl::Vec3 spot = at;
  // Never stranded: a spot with no room puts the leader on the nearest walkable point.
  if (const tl::NavWorld* nav = engine().module<tl::NavWorld>(); nav && nav->hasMesh()) {
    // A narrow search comes first to keep the leader close: a walkable point 6 units away along x
    // is missed at reach 4 and found at 40. With none found, `at` is used as given.
    for (float reach : {4.0f, 40.0f, 400.0f}) {
      if (tl::Vec3 onMesh; nav->nearestPoint(at, tl::Vec3(reach, 5, reach), onMesh)) {
        spot = onMesh;
        break;
      }
    }
  }
  leader->setPosition(spot);
  if (auto* movement = leader->getComponent<player::CharacterMovement>()) movement->setEnabled(true);
}

}  // namespace vehicles
