// Every screen of every shipped level laid out at the four window shapes the game is played in:
// each visible screen element inside the window, no two buttons over each other, and nothing
// shown in portrait missing elsewhere. The element list is the `ui` part of the run dump.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuTestSupport.h"
#include "game/UiDump.h"
#include "army/PopUpRanksManager.h"
#include "army/UnitSpawnController.h"
#include "player/ArmyAttackController.h"
#include "ui/FinishScreens.h"

using namespace testing_support;

namespace {

struct Screen {
  float w, h;
};
constexpr Screen kScreens[] = {{1080, 1920}, {1280, 720}, {1024, 768}, {2560, 1080}};

std::string name(const Screen& s) { return std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)); }

struct Box {
  float l, b, w, h;
};
Box boxOf(const nlohmann::json& e) { return {e["rect"][0], e["rect"][1], e["rect"][2], e["rect"][3]}; }
bool overlap(const Box& a, const Box& b) {
  constexpr float kSlack = 0.5f;  // rectangles that only touch do not overlap
  return a.l + kSlack < b.l + b.w && b.l + kSlack < a.l + a.w && a.b + kSlack < b.b + b.h && b.b + kSlack < a.b + a.h;
}

// Lays the current screens out at `s` and checks them; returns the screen-space paths shown.
std::set<std::string> checkLayout(tl::Engine& engine, const Screen& s, const std::string& where) {
  tl::Input::of(engine).setScreenSize({s.w, s.h});
  engine.step(kFrame);  // what places itself each frame follows the new size
  const nlohmann::json ui = game::uiJson(engine);
  std::set<std::string> shown;
  std::vector<std::pair<std::string, Box>> buttons;
  for (const auto& e : ui) {
    if (e["canvas"] == "WorldSpace") continue;  // world labels follow the world, not the window
    const std::string path = e["path"];
    const Box r = boxOf(e);
    constexpr float kSlack = 0.5f;
    EXPECT_TRUE(r.l >= -kSlack && r.b >= -kSlack && r.l + r.w <= s.w + kSlack && r.b + r.h <= s.h + kSlack)
        << where << " at " << name(s) << ": " << path << " at " << e["rect"].dump() << " leaves the screen";
    shown.insert(path);
    if (e["button"].get<bool>()) buttons.emplace_back(path, r);
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
          << where << " at " << name(s) << ": buttons " << buttons[i].first << " and " << buttons[j].first << " overlap";
  return shown;
}

void checkEveryShape(tl::Engine& engine, const std::string& where) {
  std::set<std::string> portrait;
  for (const Screen& s : kScreens) {
    std::set<std::string> shown = checkLayout(engine, s, where);
    if (&s == &kScreens[0]) {
      portrait = shown;
      EXPECT_FALSE(portrait.empty()) << where << ": nothing on screen";
      continue;
    }
    for (const std::string& path : portrait)
      // The goal arrow points at a goal off the view; a wider window may bring the goal into view.
      if (path.find("/GoalArrow") == std::string::npos) {
        EXPECT_TRUE(shown.count(path)) << where << ": " << path << " shows at 1080x1920 but not at " << name(s);
      }
  }
}

int levelCount() { return static_cast<int>(game::buildList(game::contentDir()).size()); }

TEST(ScreenLayout, EveryLevelsHudAndStartMenuStayInsideEveryWindowShape) {
  for (int level = 1; level < levelCount(); ++level) {
    tl::Engine engine;
    loadGameLevel(engine, level, /*withMenu=*/level == 1);
    engine.run(3);
    checkEveryShape(engine, "level " + std::to_string(level) + (level == 1 ? " start menu" : " HUD"));
    if (level == 1) {
      startMenuOf(engine).OnClick();
      engine.run(60);  // past the menu's press-in
      checkEveryShape(engine, "level 1 HUD");
    }
    // The attack button, as the attack zone shows it when the leader stops in it with an army.
    player::ArmyAttackController::ActivateUIButton(true);
    engine.run(30);
    bool attackShown = false;
    for (const auto& e : game::uiJson(engine)) attackShown |= e.value("text", "") == "ATTACK";
    if (attackShown) checkEveryShape(engine, "level " + std::to_string(level) + " attack button");
    if (level == 1) {
      EXPECT_TRUE(attackShown) << "level 1 shows no attack button";
    }
  }
}

TEST(ScreenLayout, TheFinishScreensStayInsideEveryWindowShape) {
  for (bool win : {true, false}) {
    for (int level = 1; level < levelCount(); ++level) {
      tl::Engine engine;
      loadGameLevel(engine, level, /*withMenu=*/false);
      engine.run(3);
      game::FinishLevelHandler::FinishSignal signal;
      signal.IsWin = win;
      signal.AmountOfPoints = 120;
      signal.ShowPoints = true;
      busOf(engine).Fire(signal);
      engine.run(240);  // past the screen's delay and its opening tween
      checkEveryShape(engine, "level " + std::to_string(level) + (win ? " won" : " lost"));
    }
  }
}

bool showsText(tl::Engine& engine, const std::string& text) {
  for (const auto& e : game::uiJson(engine))
    if (e.value("text", "") == text) return true;
  return false;
}

TEST(ScreenPopUps, TheAddedUnitsPopUpEndsWithinTwoSecondsAndShowsAfreshOnTheNextUpgrade) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/false);
  engine.run(3);
  for (int upgrade = 0; upgrade < 2; ++upgrade) {
    army::UnitSpawnController::PopUpCountOfUnits(1);
    engine.step(kFrame);
    EXPECT_TRUE(showsText(engine, "+ 1")) << "upgrade " << upgrade;
    engine.run(static_cast<int>(2.0f / kFrame));
    EXPECT_FALSE(showsText(engine, "+ 1")) << "upgrade " << upgrade << ": still shown 2 s on";
  }
}

bool showsPath(tl::Engine& engine, const std::string& path) {
  for (const auto& e : game::uiJson(engine))
    if (e["path"] == path) return true;
  return false;
}

TEST(ScreenPopUps, TheGoalArrowWaitsUnderTheNewRankPopUp) {
  tl::Engine engine;
  loadGameLevel(engine, 5, /*withMenu=*/false);
  tl::Input::of(engine).setScreenSize({1080, 1920});
  engine.run(3);
  ASSERT_TRUE(showsPath(engine, "UI/HUD/GoalArrow")) << "level 5 opens with its goal off the view";
  auto& popUp = componentIn<army::PopUpRanksManager>(engine.scene());
  popUp.PopUpZirazNextRank();
  engine.run(3);
  ASSERT_TRUE(popUp.IsPressed());
  EXPECT_FALSE(showsPath(engine, "UI/HUD/GoalArrow"));
  popUp.PopUpZirazNextRank();
  engine.run(3);
  EXPECT_TRUE(showsPath(engine, "UI/HUD/GoalArrow")) << "closing the pop-up brings the arrow back";
}

}  // namespace
