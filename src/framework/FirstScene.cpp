/*
 * Runs the boot scene's start-up as a routine with two one-frame waits, services first and the
 * level load last.
 */
#include "framework/FirstScene.h"

#include "framework/LevelReports.h"
#include "framework/SceneProgression.h"
#include "platform/scene/Engine.h"
#include "platform/render/Quality.h"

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

// Does nothing in a scene without a LevelReports, and boot still goes on to load the level.
void FirstScene::PelkV3() {
  if (LevelReports* reports = scene().findObjectOfType<LevelReports>()) reports->StartOutsideServices();
}

}  // namespace game
