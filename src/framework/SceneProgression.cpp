/*
 * Keeps the player's place in the build list in saved state and picks the scene to load at boot,
 * on restart and after a finished level. Boot and restart first bring an index past the list's end
 * back inside it, while LoadNextScene leaves it there and chooses a replay. OnSyncAfterStart sets
 * the tick from which finish and restart times are measured.
 */
#include "framework/SceneProgression.h"

#include "framework/SaturatingMath.h"
#include "framework/SavedState.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace game {

const InjectionClass& SceneProgression::injectionTable() {
  static const InjectionClass table = InjectionClass("SceneProgression", &InjectedMono::injectionTable())
                                          .in("_analytics", &SceneProgression::_analytics);
  return table;
}

int SceneProgression::CurrentScene() { return savedState().get(keys::CurrentScene, 1); }
void SceneProgression::SetCurrentScene(int value) { savedState().set(keys::CurrentScene, value); }
int SceneProgression::TotalFinishedScenes() { return savedState().get(keys::TotalFinishedScenes, 1); }
void SceneProgression::SetTotalFinishedScenes(int value) { savedState().set(keys::TotalFinishedScenes, value); }
int SceneProgression::LastLoadedScene() { return savedState().get(keys::LastLoadedRandom, -1); }
void SceneProgression::SetLastLoadedScene(int value) { savedState().set(keys::LastLoadedRandom, value); }

// With 10 scenes and a stored index of 10, a remembered level 7 makes the index 7, and the default
// of -1 makes it 9.
void SceneProgression::correctExhaustedList() {
  const int n = engine().sceneCount();
  if (CurrentScene() < n) return;
  // A remembered level that is no longer in the build list counts as none.
  const int remembered = LastLoadedScene();
  SetCurrentScene(remembered >= 1 && remembered < n ? remembered : n - 1);
}

int SceneProgression::secondsSinceStart() const {
  // Whole seconds, fraction dropped.
  return static_cast<int>((engine().clock().nowTicks() - _startLevel) / tl::kTicksPerSecond);
}

void SceneProgression::LoadNextSceneFromFirstScene() {
  correctExhaustedList();
  if (CurrentScene() < 1) SetCurrentScene(1);
  engine().loadScene(CurrentScene());
}

void SceneProgression::ReloadScene() {
  correctExhaustedList();
  if (LevelReports* analytics = _analytics.tryGet()) analytics->Restart(TotalFinishedScenes(), secondsSinceStart());
  engine().loadScene(CurrentScene());
}

void SceneProgression::LoadNextScene(bool isFinalRandom) {
  if (LevelReports* analytics = _analytics.tryGet())
    analytics->LevelFinish(TotalFinishedScenes(), secondsSinceStart());
  // Raised only after the finish report, so that report carries the same number as this level's
  // start report.
  SetTotalFinishedScenes(addSat(TotalFinishedScenes(), 1));
  const int next = engine().activeBuildIndex() + 1;
  // The index only goes up here: finishing scene 3 turns 3 into 4, but a stored 6 stays 6 and is
  // loaded next.
  if (CurrentScene() < next) SetCurrentScene(next);
  const int n = engine().sceneCount();
  if (CurrentScene() < n) {
    engine().loadScene(CurrentScene());
    return;
  }
  if (!isFinalRandom) {
    engine().loadScene(n - 1);
    return;
  }
  if (n <= kFirstRandomLevel) {
    // Too short a list for the random replay: replay the last level.
    tl::log::warning("The build list has no level from index " + std::to_string(kFirstRandomLevel) +
                     " on to replay at random; replaying the last level");
    engine().loadScene(n - 1);
    return;
  }
  const int r = engine().random().range(kFirstRandomLevel, n);
  // Remembered so that a restart or the next boot can return to this level, as the stored index
  // stays past the list's end.
  SetLastLoadedScene(r);
  engine().loadScene(r);
}

void SceneProgression::OnSyncAfterStart() {
  if (engine().activeBuildIndex() <= 0) return;
  if (LevelReports* analytics = _analytics.tryGet()) analytics->LevelStart(TotalFinishedScenes());
  _startLevel = engine().clock().nowTicks();
}

}  // namespace game
