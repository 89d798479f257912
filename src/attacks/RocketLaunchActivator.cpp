/*
 * Runs a strike as one routine: it shows the circle, freezes the leader, waits until the circle's
 * launch count rises or aiming ends, then starts the cooldown and holds the camera on the flight
 * before handing everything back. isStriking_ covers the whole routine and blocks a second strike;
 * isAiming_ covers only the aiming stage. Both outcomes of the wait, and a stop from outside
 * through ActivateLaunch, go through giveBack, which is what unfreezes the leader.
 */
#include "attacks/RocketLaunchActivator.h"

#include "attacks/GranatometZoneController.h"
#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "player/CameraFollowing.h"
#include "player/CharacterMovement.h"
#include "player/PlayerHealth.h"

namespace attacks {

namespace {

player::CharacterMovement* movementOf(tl::GameObject* leader) {
  return leader ? leader->getComponent<player::CharacterMovement>() : nullptr;
}

bool levelOver() {
  using State = game::GameState;
  return game::currentGameState == State::LevelComplete || game::currentGameState == State::LevelFailed;
}

}  // namespace

void RocketLaunchActivator::onStart() {
  if (tl::Camera* cam = tl::Camera::main(scene())) _cameraFollowing = cam->getComponent<player::CameraFollowing>();
  if (auto* zone = rocketZone.tryGet()) firstRocketZonePos = zone->position();
}

void RocketLaunchActivator::leaderLeft() {
  if (isStriking_) ActivateLaunch(false, nullptr, nullptr, nullptr);
}

void RocketLaunchActivator::ActivateLaunch(bool isWorking, tl::ParticleEffect*, tl::Image* fillableImage,
                                           tl::GameObject* leader) {
  tl::log::info("Launching!");
  if (isWorking) {
    if (isStriking_) return;  // one strike at a time
    activateLaunchIenum = startRoutine(strike(fillableImage, leader), "strike");
  } else if (isStriking_) {
    stopRoutine(activateLaunchIenum);
    giveBack();
  }
}

bool RocketLaunchActivator::aimingEnded() const {
  if (levelOver()) return true;
  tl::GameObject* leader = leader_.tryGet();
  // A leader that is gone or hidden ends the aiming just as a killed one does. One without a
  // PlayerHealth cannot count as killed.
  if (!leader || !leader->activeInHierarchy()) return true;
  auto* health = leader->getComponent<player::PlayerHealth>();
  return health && health->IsKilled();
}

bool RocketLaunchActivator::launchedOrEnded() const {
  // True for either outcome; strike() compares the count again to tell them apart, so a launch in
  // the very frame the level ends still counts as a launch.
  if (auto* c = circle_.tryGet(); c && c->launches() > launchesBefore_) return true;
  return aimingEnded();
}

void RocketLaunchActivator::showAiming(bool shown) {
  if (auto* zone = rocketZone.tryGet()) zone->setActive(shown);
  if (auto* arc = trajectoryObject.tryGet()) {
    if (shown) arc->setPosition(tl::Vec3(0.0f));
    arc->setActive(shown);
  }
  isAiming_ = shown;
}

tl::Routine RocketLaunchActivator::strike(tl::Ref<tl::Image> fillableImage, tl::Ref<tl::GameObject> leader) {
  isStriking_ = true;
  leader_ = leader;
  if (auto* image = fillableImage.tryGet()) flash(*image);
  co_await tl::nextFrame();

  circle_ = rocketZone ? rocketZone->getComponent<GranatometZoneController>() : nullptr;
  if (!circle_) {
    // Nothing could launch: the leader is not frozen for good.
    tl::log::error("RocketLaunchActivator on '" + gameObject().path() +
                   "': rocketZone is not set or has no GranatometZoneController; no strike");
    isStriking_ = false;
    co_return;
  }
  // The circle's count is never reset, so a launch shows only against this baseline: with 3 here,
  // 4 means the rocket is off.
  launchesBefore_ = circle_->launches();
  auto* follow = _cameraFollowing.tryGet();
  // Kept before the flight offset replaces it, so that giveBack can restore it.
  if (follow) cameraOffset_ = follow->Offset();
  showAiming(true);
  if (follow) follow->setCurrentTarget(rocketZone.tryGet());
  if (auto* m = movementOf(leader.tryGet())) m->setEnabled(false);

  // The circle launches in the frame of the release; a lost leader or a finished level ends the
  // strike without a rocket.
  co_await tl::waitUntil([this] { return launchedOrEnded(); });
  const bool launched = circle_ && circle_->launches() > launchesBefore_;
  if (!launched) {
    giveBack();
    co_return;
  }

  if (auto* arc = trajectoryObject.tryGet()) arc->setActive(false);
  if (auto* f = _cameraFollowing.tryGet()) f->setOffset(kFlightOffset);
  startCooldown();
  // The circle can go before the rocket lands, since the targets and the blast point were fixed at
  // launch.
  if (auto* zone = rocketZone.tryGet()) zone->setActive(false);
  isAiming_ = false;
  // The rocket lands 0.5 + 1.25 = 1.75 s after the release, so the camera stays about 0.75 s
  // longer before it returns.
  co_await tl::waitSeconds(kReturnDelay);

  giveBack();
}

// Serves every stage of a strike: parts already hidden are just hidden again. The circle returns
// to its starting place for the next strike. With the leader gone, the camera gets its offset back
// but keeps its target.
void RocketLaunchActivator::giveBack() {
  showAiming(false);
  if (auto* zone = rocketZone.tryGet()) zone->setPosition(firstRocketZonePos);
  tl::GameObject* leader = leader_.tryGet();
  if (auto* f = _cameraFollowing.tryGet()) {
    f->setOffset(cameraOffset_);
    if (leader) f->setCurrentTarget(leader);
  }
  if (auto* m = movementOf(leader)) m->setEnabled(true);
  isStriking_ = false;
}

}  // namespace attacks
