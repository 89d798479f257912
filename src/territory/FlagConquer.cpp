#include "territory/FlagConquer.h"

#include <algorithm>

#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"
#include "territory/ArrowUIForFlag.h"
#include "territory/WinConditionController.h"

namespace territory {

namespace {
bool isLeader(const tl::Collider& c) { return c.gameObject().compareTag("PlayerLeader"); }

// From `from` toward the point a share of dt x speed of the way to `to`, by at most dt x speed:
// fast far away, slowing down near the end.
tl::Vec3 approach(const tl::Vec3& from, const tl::Vec3& to, float dt, float speed) {
  const tl::Vec3 aim = from + (to - from) * std::clamp(dt * speed, 0.0f, 1.0f);
  const tl::Vec3 d = aim - from;
  const float length = glm::length(d);
  const float most = dt * speed;
  if (length <= most || length < 1e-9f) return aim;
  return from + d / length * most;
}
}  // namespace

void FlagConquer::onStart() {
  if (!flag) tl::log::error(gameObject().path() + ": FlagConquer: flag (the cloth's renderer) is not set; the flag cannot move");
  if (!flagUpPos) tl::log::error(gameObject().path() + ": FlagConquer: flagUpPos is not set; the flag cannot go up");
  startRoutine(startUp(), "startUp");
}

tl::Routine FlagConquer::startUp() {
  if (auto* cloth = flag.tryGet()) flagBottonPos = cloth->gameObject().position() - tl::Vec3(0, kLowering, 0);
  startRoutine(moveFlag(), "moveFlag");
  WinConditionController::AllowToUseFlag.add(this, &FlagConquer::CheckFlag);
  co_await tl::nextFrame();
  _arrowUIForFlag = scene().findObjectOfType<ArrowUIForFlag>();
  if (auto* ui = _arrowUIForFlag.tryGet()) {
    ui->setFlag(&gameObject());
    // A flag opened before the arrow was found keeps its arrow on.
    ui->setEnabled(isActivated);
  }
}

void FlagConquer::CheckFlag() {
  isAllowedToUseFlag = true;
  // Switched on in the frame the last base falls, however the frame orders the pole and the check.
  if (!isActivated) activate();
}

void FlagConquer::onFrame() {
  if (isAllowedToUseFlag && !isActivated) activate();
}

void FlagConquer::activate() {
  isActivated = true;
  if (auto* ui = _arrowUIForFlag.tryGet()) ui->setEnabled(true);
  showMarker(true);
}

void FlagConquer::showMarker(bool shown) {
  if (auto* marker = arrow.tryGet()) marker->setActive(shown);
}

void FlagConquer::onTriggerEnter(tl::Collider& other) {
  if (!isLeader(other) || !isAllowedToUseFlag) return;
  isInside = true;
  showMarker(false);
}

void FlagConquer::onTriggerExit(tl::Collider& other) {
  if (!isLeader(other) || !isAllowedToUseFlag) return;
  isInside = false;
  showMarker(true);
}

tl::Routine FlagConquer::moveFlag() {
  for (;;) {
    if (isInside) moveFlagStep(engine().time().deltaTime());
    co_await tl::nextFrame();
  }
}

void FlagConquer::moveFlagStep(float dt) {
  tl::MeshRenderer* cloth = flag.tryGet();
  if (!cloth) return;
  tl::GameObject& clothObject = cloth->gameObject();
  if (!isUp) {
    if (glm::distance(clothObject.position(), flagBottonPos) > kBottomReached) {
      moveCloth(flagBottonPos, dt);
      drainRing(dt);
    } else {
      isUp = true;
    }
    return;
  }
  tl::GameObject* top = flagUpPos.tryGet();
  if (!top) return;
  moveCloth(top->position(), dt);
  drainRing(dt);
  tl::MaterialPtr material = cloth->material();
  // A fresh colour tween every frame; the ones before it run out beside it within 0.1 s.
  if (material)
    tl::tween::tweenColor(*cloth, [material] { return material->color(); }, [material](tl::Color c) { material->setColor(c); },
                          color, kColourTime);
  if (glm::distance(clothObject.position(), top->position()) < kTopReached) {
    game::currentGameState = game::GameState::LevelComplete;
    if (auto* salute = saluteParticles.tryGet(); salute && !salute->isPlaying()) salute->play();
  }
}

void FlagConquer::moveCloth(const tl::Vec3& target, float dt) {
  tl::GameObject& clothObject = flag->gameObject();
  clothObject.setPosition(approach(clothObject.position(), target, dt, kSpeed));
}

void FlagConquer::drainRing(float dt) {
  if (auto* ring = ringImage.tryGet()) ring->setFillAmount(ring->fillAmount() - dt * kRingDrain);
}

}  // namespace territory
