// Level 1 played to its end with the gamepad alone: the built-in player decides, and what it
// would do on a touch screen is turned into the gamepad events the window receives (the left
// stick's axes, and the bound button for each on-screen button it would tap), which go through
// the window's own input handling and button bindings.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestSupport.h"
#include "desktop/SdlInput.h"
#include "game/GameRegistration.h"
#include "game/autoplay/Autoplayer.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "services/GameSettings.h"
#include "ui/ButtonActions.h"
#include "ui/UIManager.h"

using game::UIManager;

namespace {

SDL_Event axis(SDL_GameControllerAxis which, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(which);
  e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  return e;
}

SDL_Event button(SDL_GameControllerButton which, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(which);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

TEST(GamepadPlay, Level1IsWonWithTheStickAndButtonsAlone) {
  tl::useInMemoryPrefs();
  services::GameSettings& settings = services::useDefaultSettings();
  tl::Engine engine;
  game::setUpEngine(engine);
  tl::Input& input = tl::Input::of(engine);
  // The built-in player acts on a touch screen of its own, which nothing samples.
  tl::Input touch(engine);
  game::autoplay::Autoplayer player(engine);
  desktop::SdlInput pad;
  pad.setBindings(desktop::InputBindings::from(settings));

  std::vector<SDL_Event> events;
  std::vector<std::string> pressed, untranslatable;
  touch.setListener([&](const tl::DeviceEvent& e) {
    using Kind = tl::DeviceEvent::Kind;
    if (e.kind == Kind::Stick) {
      const tl::Vec2 v = e.hasValue ? e.value : tl::Vec2(0.0f);
      events.push_back(axis(SDL_CONTROLLER_AXIS_LEFTX, v.x));
      events.push_back(axis(SDL_CONTROLLER_AXIS_LEFTY, -v.y));  // the pad's Y grows downward
    } else if (e.kind == Kind::PointerDown) {
      // A tap is only possible on an on-screen button some gamepad button is bound to.
      tl::Button* at = tl::buttonAt(engine.scene(), e.value);
      std::string action;
      for (const std::string& a : services::buttonActions())
        if (at && game::buttonFor(engine.scene(), a) == at) action = a;
      if (action.empty()) {
        untranslatable.push_back(at ? at->gameObject().path() : "a tap on no button");
        return;
      }
      const auto b = SDL_GameControllerGetButtonFromString(settings.text("pad." + action).c_str());
      events.push_back(button(b, true));
      events.push_back(button(b, false));
      pressed.push_back(action);
    }
  });
  input.setFeeder([&](tl::Input& in) {
    player.feed(touch);
    for (const SDL_Event& e : events) pad.handle(e, in, in.screenSize().x, in.screenSize().y);
    events.clear();
    // As the window does with the actions its devices asked for.
    for (const std::string& action : pad.takeActions()) game::pressButtonFor(engine.scene(), action);
  });
  int pointerCalls = 0;
  input.setListener([&](const tl::DeviceEvent& e) {
    pointerCalls += e.kind == tl::DeviceEvent::Kind::PointerDown || e.kind == tl::DeviceEvent::Kind::PointerUp;
  });

  tl::haptics().resetCounts();
  engine.loadScene(1);
  int frames = 0;
  do {
    engine.step(testing_support::kFrame);
  } while (++frames < 60 * 90 && UIManager::currentState != UIManager::GameState::LevelComplete);
  EXPECT_EQ(UIManager::currentState, UIManager::GameState::LevelComplete) << "won within a minute and a half";
  EXPECT_EQ(pointerCalls, 0) << "no pointer: the gamepad alone";
  EXPECT_TRUE(untranslatable.empty()) << untranslatable.front();
  EXPECT_NE(std::find(pressed.begin(), pressed.end(), "popup"), pressed.end()) << "the rank pop-up closed with its button";
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  // Haptics are on for a new player: the hits the leader took and the pub bought pulsed, and the
  // win pulses once as its screens switch.
  const int beforeTheWin = tl::haptics().requested();
  EXPECT_GE(beforeTheWin, 1);
  for (int i = 0; i < 3; ++i) engine.step(testing_support::kFrame);
  EXPECT_EQ(tl::haptics().requested(), beforeTheWin + 1);
  UIManager::resetStatics();
}

}  // namespace
