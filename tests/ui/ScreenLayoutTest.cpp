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
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WorldUiCover.h"
#include "ui/FinishScreens.h"

using namespace testing_support;

namespace {

struct Screen {
  float w, h;
};
// Portrait first: what it shows, every other shape shows too. 16:9, 4:3 and 21:9 landscape, and
// the smallest window the game is laid out for.
constexpr Screen kScreens[] = {{1080, 1920}, {1280, 720}, {1024, 768}, {2560, 1080}, {640, 360}, {720, 1280}};

std::string name(const Screen& s) { return std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)); }

struct Box {
  float l, b, w, h;
};
Box boxOf(const nlohmann::json& e) { return {e["rect"][0], e["rect"][1], e["rect"][2], e["rect"][3]}; }
bool overlap(const Box& a, const Box& b) {
  constexpr float kSlack = 0.5f;  // rectangles that only touch do not overlap
  return a.l + kSlack < b.l + b.w && b.l + kSlack < a.l + a.w && a.b + kSlack < b.b + b.h && b.b + kSlack < a.b + a.h;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// The HUD's money, gun-money and star counters.
bool isWallet(const std::string& path) { return endsWith(path, "/MoneyBack") || endsWith(path, "/GunMoneyBack") || endsWith(path, "/MoneyPanel"); }

bool isScopeMask(const std::string& path) {
  for (const char* side : {"Top", "Bottom", "Left", "Right"})
    if (endsWith(path, std::string("ScopeOverlay/Frame/") + side)) return true;
  return false;
}

// Lays the current screens out at `s` and checks them; returns the screen-space paths shown.
std::set<std::string> checkLayout(tl::Engine& engine, const Screen& s, const std::string& where) {
  tl::Input::of(engine).setScreenSize({s.w, s.h});
  engine.step(kFrame);  // what places itself each frame follows the new size
  const nlohmann::json ui = game::uiJson(engine);
  std::set<std::string> shown;
  std::vector<std::pair<std::string, Box>> buttons, labels, wallets, world;
  for (const auto& e : ui) {
    const std::string path = e["path"];
    if (e["canvas"] == "WorldSpace") {  // world labels follow the world, not the window
      world.emplace_back(path, boxOf(e));
      continue;
    }
    if (isWallet(path)) wallets.emplace_back(path, boxOf(e));
    if (e["kind"] == "Label") labels.emplace_back(path, boxOf(e));
    const Box r = boxOf(e);
    constexpr float kSlack = 0.5f;
    // The tutorial hand points at a spot in the world, which a small window may not show.
    if (endsWith(path, "TutorialUI/Hand")) continue;
    // A coin or gun flying to its wallet starts where the leader stands, on screen or not.
    if (endsWith(path, " (flying)")) continue;
    // The scope's four mask bars reach past the window on purpose: together they darken all
    // of it but the lens.
    if (isScopeMask(path)) continue;
    EXPECT_TRUE(r.l >= -kSlack && r.b >= -kSlack && r.l + r.w <= s.w + kSlack && r.b + r.h <= s.h + kSlack)
        << where << " at " << name(s) << ": " << path << " at " << e["rect"].dump() << " leaves the screen";
    shown.insert(path);
    if (e["button"].get<bool>()) buttons.emplace_back(path, r);
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
          << where << " at " << name(s) << ": buttons " << buttons[i].first << " and " << buttons[j].first << " overlap";
  // A caption sits on its own button only (a pop-up, open, stands over the whole HUD).
  for (const auto& [labelPath, label] : labels)
    for (const auto& [buttonPath, button] : buttons)
      if (labelPath.rfind(buttonPath + "/", 0) != 0 && labelPath.find("PopUp/") == std::string::npos) {
        EXPECT_FALSE(overlap(label, button)) << where << " at " << name(s) << ": " << labelPath << " lies over " << buttonPath;
      }
  for (const auto& [tagPath, tag] : world)
    for (const auto& [walletPath, wallet] : wallets)
      EXPECT_FALSE(overlap(tag, wallet)) << where << " at " << name(s) << ": " << tagPath << " shows over " << walletPath;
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

TEST(ScreenLayout, ThePopUpsAndTheSniperScopeStayInsideEveryWindowShape) {
  {
    tl::Engine engine;
    loadGameLevel(engine, 5, /*withMenu=*/false);
    engine.run(3);
    auto& popUp = componentIn<army::PopUpRanksManager>(engine.scene());
    popUp.PopUpZirazNextRank();
    engine.run(3);
    ASSERT_TRUE(popUp.IsPressed());
    checkEveryShape(engine, "level 5 new-rank pop-up");
  }
  {
    tl::Engine engine;
    loadGameLevel(engine, 1, /*withMenu=*/false);
    engine.run(3);
    // The scope's frame as the sniper post raises it.
    tl::GameObject* frame = nullptr;
    engine.scene().visit([&](tl::GameObject& o) { if (o.path() == "UI/HUD/ScopeOverlay/Frame") frame = &o; }, true);
    ASSERT_NE(frame, nullptr);
    frame->setActive(true);
    engine.run(2);
    bool scopeShown = false;
    for (const auto& e : game::uiJson(engine)) scopeShown |= e["path"].get<std::string>().rfind("UI/HUD/ScopeOverlay/", 0) == 0;
    ASSERT_TRUE(scopeShown);
    checkEveryShape(engine, "level 1 sniper scope");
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

namespace {

const nlohmann::json* findPath(const nlohmann::json& ui, const std::string& path) {
  for (const auto& e : ui)
    if (e["path"] == path) return &e;
  return nullptr;
}

tl::Vec2 centreOf(const nlohmann::json& e) {
  const Box b = boxOf(e);
  return {b.l + b.w / 2, b.b + b.h / 2};
}

TEST(ScreenJoystick, TheBaseAndKnobShowWhereTheDragBeganUntilTheFingerLifts) {
  for (const Screen& s : {Screen{1080, 1920}, Screen{1280, 720}}) {
    tl::Engine engine;
    loadGameLevel(engine, 1, /*withMenu=*/false);
    tl::Input& input = tl::Input::of(engine);
    input.setScreenSize({s.w, s.h});
    engine.run(3);
    const std::string base = "HUD Joystick/Joystick/Background", knob = base + "/Handle";
    EXPECT_FALSE(findPath(game::uiJson(engine), base)) << name(s) << ": hidden before a press";
    // Near the left edge, low: the joystick's area spans the window's width.
    const tl::Vec2 press(s.w * 0.1f, s.h * 0.2f);
    input.pointerDown(press);
    engine.step(kFrame);
    input.pointerMove(press + tl::Vec2(40, 0));
    engine.step(kFrame);
    nlohmann::json ui = game::uiJson(engine);
    const nlohmann::json* b = findPath(ui, base);
    const nlohmann::json* k = findPath(ui, knob);
    ASSERT_TRUE(b && k) << name(s) << ": base and knob show during the drag";
    EXPECT_NEAR(centreOf(*b).x, press.x, 1.0f) << name(s);
    EXPECT_NEAR(centreOf(*b).y, press.y, 1.0f) << name(s);
    EXPECT_NEAR(centreOf(*k).x, press.x + 40, 1.0f) << name(s) << ": the knob follows the finger";
    EXPECT_NEAR(centreOf(*k).y, press.y, 1.0f) << name(s);
    input.pointerUp();
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_FALSE(findPath(game::uiJson(engine), base)) << name(s) << ": hidden once the finger lifts";
    EXPECT_FALSE(findPath(game::uiJson(engine), knob)) << name(s);
  }
}

// A price tag of level 1 on screen, and the world canvas it hangs on.
struct Tag {
  std::string path;
  tl::Rect* rect = nullptr;
  tl::GameObject* board = nullptr;
  tl::Vec3 home{0.0f};

  static Tag shownIn(tl::Engine& engine, float screenWidth) {
    Tag t;
    for (const auto& e : game::uiJson(engine))
      if (e["canvas"] == "WorldSpace" && e.value("text", "") != "" && centreOf(e).x > 0 && centreOf(e).x < screenWidth) {
        t.path = e["path"];
        break;
      }
    engine.scene().visit([&](tl::GameObject& o) {
      if (o.path() == t.path) t.rect = o.getComponent<tl::Rect>();
    });
    if (t.rect && t.rect->canvas()) {
      t.board = &t.rect->canvas()->gameObject();
      t.home = t.board->position();
    }
    return t;
  }
  tl::Vec2 centreAt(tl::Engine& engine, const tl::Vec3& p) const {
    board->setPosition(p);
    engine.step(kFrame);
    auto c = rect->screenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  // Moves the board over the ground until the tag's centre is at `target` on the screen
  // (perspective bends the way, so a few steps of Newton's method).
  void moveOnScreenTo(tl::Engine& engine, const tl::Vec2& target) const {
    tl::Vec3 spot = home;
    for (int step = 0; step < 6; ++step) {
      const tl::Vec2 c0 = centreAt(engine, spot), cx = centreAt(engine, spot + tl::Vec3(1, 0, 0)),
                     cz = centreAt(engine, spot + tl::Vec3(0, 0, 1));
      const tl::Vec2 move = glm::inverse(glm::mat2(cx - c0, cz - c0)) * (target - c0);
      spot += tl::Vec3(move.x, 0, move.y);
    }
    centreAt(engine, spot);
  }
};

TEST(ScreenWorldLabels, APriceTagUnderAWalletIsNotShownAndComesBackBesideIt) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/false);
  tl::Input::of(engine).setScreenSize({1280, 720});
  engine.run(3);
  const nlohmann::json ui = game::uiJson(engine);
  const nlohmann::json* wallet = findPath(ui, "UI/HUD/MoneyBack");
  ASSERT_TRUE(wallet);
  const Box w = boxOf(*wallet);
  const Tag tag = Tag::shownIn(engine, 1280);
  ASSERT_TRUE(tag.board) << "level 1 shows a world label";
  tag.moveOnScreenTo(engine, centreOf(*wallet));
  ASSERT_TRUE(tl::screenBox(*tag.rect).meets(tl::ScreenBox{{w.l, w.b}, {w.l + w.w, w.b + w.h}})) << "the tag is under the wallet";
  EXPECT_FALSE(findPath(game::uiJson(engine), tag.path)) << tag.path << " shows through the wallet";
  tag.centreAt(engine, tag.home);
  EXPECT_TRUE(findPath(game::uiJson(engine), tag.path)) << tag.path << " is back once clear of the wallet";
}

TEST(ScreenWorldLabels, ATagInFrontOfTheLeaderIsDrawnFaintSoTheLeaderShowsThrough) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/false);
  tl::Input::of(engine).setScreenSize({1280, 720});
  engine.run(3);
  const Tag tag = Tag::shownIn(engine, 1280);
  ASSERT_TRUE(tag.board);
  const nlohmann::json before = game::uiJson(engine);
  const nlohmann::json* shown = findPath(before, tag.path);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->value("faint", false)) << "away from the leader the tag is drawn in full";
  const tl::GameObject* leader = engine.scene().findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  const tl::Vec3 chest = tl::Camera::main(engine.scene())->worldToScreenPoint(leader->position() + tl::Vec3(0, 1, 0));
  tag.moveOnScreenTo(engine, {chest.x, chest.y});
  const nlohmann::json after = game::uiJson(engine);
  shown = findPath(after, tag.path);
  ASSERT_TRUE(shown) << "a tag over the leader is still drawn";
  EXPECT_TRUE(shown->value("faint", false)) << "the leader shows through " << tag.path;
}

}  // namespace
