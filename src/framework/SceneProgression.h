#pragma once
// The player's place in the level list. Build index 0 is the boot scene, 1 and up are levels.
// The three progression values live only in the saved-state store and are read on every access.
// Winning loads the next level; a replayed earlier level never moves the player back; after the
// last level a random level from index 5 on is replayed and remembered.
#include <cstdint>

#include "framework/InjectedMono.h"
#include "framework/LevelReports.h"

namespace game {


class SceneProgression final : public InjectedMono {
 public:
  // The first build index that the random replay after the last level may pick.
  static constexpr int kFirstRandomLevel = 5;

  std::string_view typeName() const override { return "SceneProgression"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  // Build index of the level the player is on ("CurrentScene", default 1).
  static int CurrentScene();
  static void SetCurrentScene(int value);
  // Level number shown and reported ("TotalFinishedScenes", default 1).
  static int TotalFinishedScenes();
  static void SetTotalFinishedScenes(int value);
  // The level last chosen at random ("LastLoadedRandom", default -1). A value outside the
  // build list is treated as none when the player's place is corrected.
  static int LastLoadedScene();
  static void SetLastLoadedScene(int value);

  // Boot: loads the level the player is on.
  void LoadNextSceneFromFirstScene();
  // Restart: reports the restart and reloads the level the player is on.
  void ReloadScene();
  // Win: reports the finish, counts the level and loads the next one.
  void LoadNextScene(bool isFinalRandom);

  // Marks the start of a level scene and reports it.
  void OnSyncAfterStart() override;

  int64_t startLevelTicks() const { return _startLevel; }

 private:
  void correctExhaustedList();
  int secondsSinceStart() const;

  tl::Ref<LevelReports> _analytics;
  int64_t _startLevel = 0;
};

}  // namespace game
