/*
 * Boots the game in a routine spread over several frames: the services first, then shadow quality,
 * then the frame rate, and the level load last.
 */
#include "framework/FirstScene.h"

#include "framework/SceneProgression.h"
#include "platform/scene/Engine.h"
#include "platform/render/Quality.h"
#include "services/Analytics.h"
#include "services/OutsideServices.h"

namespace game {

void FirstScene::onStart() { startRoutine(bootRoutine(), "boot"); }

tl::Routine FirstScene::bootRoutine() {
  co_await tl::nextFrame();
  PelkV3();
  tl::Quality::of(engine()).shadowQuality = tl::ShadowQuality::All;
  co_await tl::nextFrame();
  engine().time().setTargetFrameRate(kTargetFrameRate);
  _sceneProgression->LoadNextSceneFromFirstScene();
}

void FirstScene::PelkV3() {
  services::OutsideService& social = services::socialService();
  if (social.isInitialised()) social.logActivation();
  else social.initialise();
  // The object is dropped when the method returns; only the effect of its constructor remains.
  GameAnalyticsProvider provider;  // initialises the progression tracker once per process
}

}  // namespace game
