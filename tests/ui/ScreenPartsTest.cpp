/*
 * Checks when the HUD restart button is hidden and how a UI element scales up as it appears. The
 * restart tests load levels through a build list, either a made-up one that builds the level UI
 * template with borders chosen by the test or the game's own, run two frames and read the button's
 * active flag. The scaler test makes a scene of one object and samples its scale at set moments,
 * once with a rectangle and once without.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ScreensTestSupport.h"
#include "platform/core/Log.h"
#include "ui/FinalUIScaler.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "ui/RestartButtonDisabler.h"

using namespace testing_support;
using game::RefreshCitiesLvls;
using game::UIManager;
using tl::Engine;

namespace {

constexpr const char* kLevelUi = "templates/LevelUI.json";

// Levels 1..14 holding the game's level UI, with the HUD restart reading `towns` as its borders.
std::vector<tl::SceneEntry> townLevels(std::shared_ptr<RefreshCitiesLvls> towns) {
  tl::registerPlatformTypes();
  auto ui = tl::data::library(game::contentDir()).loadTemplate(kLevelUi);
  // Boot takes build index 0, so town i sits at index i and loadScene(i) opens level i.
  std::vector<tl::SceneEntry> list{{"Boot", [](tl::Scene&) {}}};
  for (int i = 1; i <= 14; ++i)
    list.push_back({"Town" + std::to_string(i), [ui, towns](tl::Scene& s) {
                      tl::GameObject& root = ui->build(s, nullptr);
                      auto* disabler = objectAt(s, root.name() + "/HUD/RestartButton").getComponent<game::RestartButtonDisabler>();
                      // Set after the template is built, so it replaces whatever the template
                      // gave; a null towns pointer leaves the field unset, which the warning test
                      // depends on.
                      disabler->_refreshCitiesLvls = {"test borders", towns};
                    }});
  return list;
}

TEST(RestartButtonDisabler, HidesTheHudRestartOnTheLevelsAroundEachTownBorder) {
  tl::useInMemoryPrefs();
  Engine engine;
  engine.setBuildList(townLevels(std::make_shared<RefreshCitiesLvls>(RefreshCitiesLvls{6, 12})));
  // Each border hides its own level and the next one: 6 gives 6 and 7, 12 gives 12 and 13.
  const std::set<int> hidden = {6, 7, 12, 13};
  for (int b = 1; b <= 14; ++b) {
    SCOPED_TRACE(b);
    engine.loadScene(b);
    engine.run(2);
    EXPECT_EQ(objectAt(engine.scene(), "UI/HUD/RestartButton").activeSelf(), hidden.count(b) == 0);
    // The lose screen keeps its own way out.
    UIManager::currentState = UIManager::GameState::LevelFailed;
    engine.step(kFrame);
    EXPECT_TRUE(objectAt(engine.scene(), "UI/LevelLose/RestartButton").activeInHierarchy());
  }
}

TEST(RestartButtonDisabler, WithoutTownBordersTheButtonStaysAndTheFieldIsNamed) {
  tl::useInMemoryPrefs();
  Engine engine;
  engine.setBuildList(townLevels(nullptr));
  tl::log::startCapture();
  // With borders at 6 and 12 this level hides the button, so a visible one here comes from the
  // missing borders.
  engine.loadScene(6);
  engine.run(2);
  tl::log::stopCapture();
  EXPECT_TRUE(objectAt(engine.scene(), "UI/HUD/RestartButton").activeSelf());
  EXPECT_TRUE(tl::log::capturedContains("_refreshCitiesLvls is not set", tl::LogLevel::Warning));
}

TEST(RestartButtonDisabler, TheGameHidesTheHudRestartInLevels3467) {
  Engine engine;
  startGameLevel(engine, 1);
  std::set<int> hiddenIn;
  for (int b = 1; b < engine.sceneCount(); ++b) {
    engine.loadScene(b);
    engine.run(2);
    if (!objectAt(engine.scene(), "UI/HUD/RestartButton").activeSelf()) hiddenIn.insert(b);
  }
  // The same pattern as borders at 3 and 6, each with the level after it.
  EXPECT_EQ(hiddenIn, (std::set<int>{3, 4, 6, 7}));
}

// The scale a pop-in shows: its rectangle's, or its object's without one.
float shownScale(tl::GameObject& o) {
  if (auto* r = o.getComponent<tl::Rect>()) return r->localScale.x;
  return o.localScale().x;
}

TEST(FinalUIScaler, PopsInFromNothingAfterItsDelay) {
  for (bool withRect : {true, false}) {
    SCOPED_TRACE(withRect ? "a UI rectangle" : "a plain object");
    Engine engine;
    tl::GameObject* element = nullptr;
    loadAndStep(engine, [&](tl::Scene& s) {
      element = &s.createObject("Panel");
      if (withRect) element->addComponent<tl::Rect>();
      element->addComponent<game::FinalUIScaler>();
    });
    // Started in this first frame.
    EXPECT_EQ(shownScale(*element), 0.0f);
    engine.run(8);  // 0.13 s: still in its delay
    EXPECT_EQ(shownScale(*element), 0.0f);
    engine.run(15);  // 0.38 s: on its way, ahead of a straight line (an easing out)
    EXPECT_GT(shownScale(*element), 0.6f);
    EXPECT_LT(shownScale(*element), 1.0f);
    engine.run(20);  // 0.72 s: done
    // Compared exactly: the animation has to end on 1 itself, not close to it.
    EXPECT_EQ(shownScale(*element), 1.0f);
    if (withRect) {
      EXPECT_EQ(element->localScale().x, 1.0f) << "the object itself is left alone";
    }
  }
}

}  // namespace
