/*
 * Gameplay and buttons only write the shared state; the frame step compares it with the last state
 * handled and runs the matching screen action once. The screen switch therefore follows at the
 * next frame step, not inside the call that changed the state. Restarting and loading the next
 * level bypass the state and go straight to the scene's progression object.
 */
#include "ui/UIManager.h"

#include "economy/LevelWallets.h"
#include "framework/SoundCues.h"
#include "framework/SceneProgression.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "services/AnalyticsHandler.h"
#include "ui/RoundedSeconds.h"
#include "services/HapticHandler.h"

namespace game {

namespace {
// The variable exists to run the lambda during static initialisation, which registers the reset
// before any manager is made.
const bool registered = [] {
  tl::statics::registerReset("UIManager.currentState", [] { UIManager::resetStatics(); });
  return true;
}();
}  // namespace

const char* gameStateName(UIManager::GameState state) {
  switch (state) {
    case UIManager::GameState::None: return "None";
    case UIManager::GameState::Menu: return "Menu";
    case UIManager::GameState::PreGame: return "PreGame";
    case UIManager::GameState::Game: return "Game";
    case UIManager::GameState::LevelComplete: return "LevelComplete";
    case UIManager::GameState::LevelFailed: return "LevelFailed";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "?";
}

void UIManager::onCreate() {
  _start = engine().clock().nowTicks();
  _analyticsHandler = scene().findObjectOfType<AnalyticsHandler>();
  _sceneProgression = scene().findObjectOfType<SceneProgression>();
  // The shared state outlives the scene, so a finished level's state may still be in it. Ending
  // with `None` as previous and `Game` as current makes the first frame step see a change and show
  // the HUD.
  currentState = GameState::None;
  previousState = GameState::None;
  currentState = GameState::Game;
  _canvas = getComponent<tl::Canvas>();
}

void UIManager::onFrame() {
  if (previousState == currentState) return;
  // Recorded before the actions run, so a state set by one of them is still noticed in the next
  // frame. If the state changes twice between two frame steps, only the last value is acted on.
  previousState = currentState;
  switch (currentState) {
    case GameState::Menu: OnMenuStart(); break;
    case GameState::Game: OnGameStart(); break;
    case GameState::LevelComplete:
      HapticHandler::SmallHaptic();
      game::SoundCues::Play(game::Cue::Win);
      OnLevelComplete();
      break;
    case GameState::LevelFailed:
      HapticHandler::SmallHaptic();
      game::SoundCues::Play(game::Cue::Lose);
      OnLevelLose();
      break;
    case GameState::None:
    case GameState::PreGame: break;
  }
}

// `field` serves only the warning; an unset screen is reported and the caller carries on with its
// other screens.
void UIManager::show(const tl::Ref<tl::GameObject>& screen, const char* field, bool visible) {
  if (tl::GameObject* object = screen.tryGet()) {
    object->setActive(visible);
    return;
  }
  tl::log::warning("UIManager on '" + gameObject().name() + "': " + field + " is not set");
}

void UIManager::OnPlayButton() { currentState = GameState::Game; }

void UIManager::OnMenuStart() { show(mainMenuScreen, "mainMenuScreen", true); }

void UIManager::OnGameStart() {
  show(mainMenuScreen, "mainMenuScreen", false);
  show(hudScreen, "hudScreen", true);
}

void UIManager::OnLevelComplete() {
  if (tl::Canvas* canvas = _canvas.tryGet()) canvas->renderMode = tl::CanvasMode::CameraSpace;
  startRoutine(showLevelCompleteLater(), "showLevelCompleteLater");
}

tl::Routine UIManager::showLevelCompleteLater() {
  co_await tl::waitSeconds(kLevelCompleteDelay);
  show(hudScreen, "hudScreen", false);
  show(levelCompleteScreen, "levelCompleteScreen", true);
}

void UIManager::OnLevelLose() {
  show(hudScreen, "hudScreen", false);
  show(levelLoseScreen, "levelLoseScreen", true);
}

void UIManager::RestartLevel() {
  // For example, 100 leaves 33, while 1 or 2 leave nothing.
  MoneyManager::SetCountOfMoney(MoneyManager::CountOfMoney() / 3);
  const int seconds = roundedSeconds(engine().clock().nowTicks() - _start);
  if (AnalyticsHandler* analytics = _analyticsHandler.tryGet())
    analytics->Restart(engine().activeBuildIndex(), seconds);
  else
    tl::log::warning("UIManager on '" + gameObject().name() + "': the scene has no AnalyticsHandler to report the restart");
  // A missing analytics object is just a warning, since the level can still reload; without the
  // progression object it cannot, hence the error.
  if (SceneProgression* progression = _sceneProgression.tryGet())
    progression->ReloadScene();
  else
    tl::log::error("UIManager on '" + gameObject().name() + "': the scene has no SceneProgression to reload the level");
}

void UIManager::LoadNextLevel() {
  if (SceneProgression* progression = _sceneProgression.tryGet())
    progression->LoadNextScene(true);
  else
    tl::log::error("UIManager on '" + gameObject().name() + "': the scene has no SceneProgression to load the next level");
}

}  // namespace game
