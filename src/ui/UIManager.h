#pragma once
// The game state and the screens of a level. The state is one process-wide value that gameplay
// reads (most of it acts only in `Game`) and the win checks set. The `UIManager` on the canvas of
// each level scene puts the level in `Game` when it is made, and switches its canvas's screens
// once for each change of state: main menu, HUD, level-complete and level-lost. Its public
// operations are what the screen buttons do: play, restart and next level.
#include <cstdint>

#include "framework/SharedFacts.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Canvas;
class GameObject;
}  // namespace tl

namespace game {

class AnalyticsHandler;
class SceneProgression;

class UIManager final : public tl::Component {
 public:
  using GameState = game::GameState;

  // How long a won level waits before its level-complete screen shows, in game seconds.
  static constexpr double kLevelCompleteDelay = 1.5;

  std::string_view typeName() const override { return "UIManager"; }

  // The global game state; it survives scene loads.
  inline static GameState& currentState = currentGameState;
  // The state for which the screens were last switched.
  GameState previousState = GameState::None;

  // Level data: the four screens.
  tl::Ref<tl::GameObject> mainMenuScreen;
  tl::Ref<tl::GameObject> hudScreen;
  tl::Ref<tl::GameObject> levelCompleteScreen;
  tl::Ref<tl::GameObject> levelLoseScreen;

  // Button operations.
  void OnPlayButton();
  // A third of the level's money stays (integer division), the restart is reported with the
  // build index as the level and the seconds since the scene was made, and the level reloads.
  void RestartLevel();
  void LoadNextLevel();

  // Screen actions.
  void OnMenuStart();
  void OnGameStart();
  // The canvas is drawn by the camera from now on; 1.5 s later the HUD gives way to the
  // level-complete screen, whatever the state has become meanwhile.
  void OnLevelComplete();
  void OnLevelLose();

  // When the scene made this manager (local clock ticks).
  int64_t startTicks() const { return _start; }

  static void resetStatics() { currentState = GameState::None; }

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  tl::Routine showLevelCompleteLater();
  void show(const tl::Ref<tl::GameObject>& screen, const char* field, bool visible);

  tl::Ref<AnalyticsHandler> _analyticsHandler;
  tl::Ref<SceneProgression> _sceneProgression;
  tl::Ref<tl::Canvas> _canvas;
  int64_t _start = 0;
};

const char* gameStateName(UIManager::GameState state);

}  // namespace game
