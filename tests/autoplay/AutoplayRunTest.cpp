// The autoplayer driving the real frame loop: level 1 as shipped, a walk around a wall on a
// navigation mesh, and runs that end with the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "../player/PlayerFixture.h"
#include "RunBinary.h"
#include "TempDir.h"
#include "army/UnitSpawnController.h"
#include "army/UnitsCountupgradeSystem.h"
#include "economy/LevelWallets.h"
#include "facilities/BaseUnlockController.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "game/HeadlessRunner.h"
#include "game/autoplay/Autoplayer.h"
#include "persistence/Keys.h"
#include "platform/data/Registry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavSurface.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerBaseMatController.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using game::UIManager;
using player_test::kFrame;
using testing_support::TempDir;

int aliveEnemies(const tl::Scene& scene) {
  int alive = 0;
  for (auto* h : scene.findObjectsOfType<player::EnemyHealth>()) alive += !h->IsKilled();
  return alive;
}

TEST(Autoplay, WinsLevel1WithAnySeedThroughTheStickAndTapsOfTheRankPopUpAndTheAttackButton) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    tl::useInMemoryPrefs();  // a fresh save for every seed: rank 0, no pub
    tl::Engine engine(tl::EngineConfig{seed, false});
    game::setUpEngine(engine);
    int pointerCalls = 0, stickCalls = 0;
    tl::Input::of(engine).setListener([&](const tl::DeviceEvent& e) {
      (e.kind == tl::DeviceEvent::Kind::Stick ? stickCalls : pointerCalls)++;
    });
    auto player = game::autoplay::Autoplayer::attach(engine);
    engine.loadScene(1);
    engine.step(kFrame);
    ASSERT_EQ(aliveEnemies(engine.scene()), 5) << "two walkers and the outpost's three guards";
    int frames = 1;
    while (UIManager::currentState == UIManager::GameState::Game && frames < 60 * 60) {
      engine.step(kFrame);
      ++frames;
    }
    EXPECT_EQ(UIManager::currentState, UIManager::GameState::LevelComplete) << "won within a minute";
    EXPECT_EQ(player->sight().kind, game::autoplay::LevelKind::Base);
    EXPECT_EQ(game::MoneyManager::CountOfMoney(), 315 - 100 - 125)
        << "the cache's 15 and the outpost's 300, less the two count upgrades the flag's gate needs";
    EXPECT_EQ(game::savedState().get(keys::UpgradeCountTime, 0), 2) << "level 1's cap";
    EXPECT_TRUE(army::UnitsCountupgradeSystem::isForCurrentLvlMaxed);
    EXPECT_NE(engine.scene().findObject("HomeArea/Pubs/Pub_0"), nullptr) << "pub 0 bought with the cache's guns";
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1) << "the rank pop-up was closed";
    EXPECT_GT(stickCalls, 5);
    EXPECT_EQ(pointerCalls, 4) << "the stick, and one press and release each on the rank pop-up's button and on "
                                  "the attack button, which sends the army at the outpost";
    std::string goals;
    for (const std::string& h : player->history()) goals += h + "; ";
    for (const char* goal : {"take the cache", "buy a pub", "kill guards", "collect income", "upgrade the squad",
                             "close the rank pop-up", "army attack", "raise the flag"})
      EXPECT_NE(goals.find(goal), std::string::npos) << goal << " in " << goals;
  }
  UIManager::resetStatics();
}

// Level 5's headquarters: the army stays switched off and the HQ building grey until the leader
// pays for it with the depot's money, which the autoplayer fetches first.
TEST(Autoplay, BuysLevel5sHeadquartersWithTheDepotsMoneyAndTheArmyComesOn) {
  tl::useInMemoryPrefs();
  tl::Engine engine(tl::EngineConfig{1, false});
  game::setUpEngine(engine);
  auto player = game::autoplay::Autoplayer::attach(engine);
  engine.loadScene(5);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  auto* spawner = scene.findObject("HomeArea")->getComponent<army::UnitSpawnController>();
  tl::GameObject* zone = scene.findObject("HQSet/HQZone/Zone");
  tl::GameObject* buildings = scene.findObject("HQSet")->findChild("HQBuildings");  // hidden, so not searched
  auto* hqLook = scene.findObject("PlayerHQ")->getComponent<player::PlayerBaseMatController>();
  ASSERT_TRUE(spawner && zone && buildings && hqLook);
  ASSERT_EQ(hqLook->buyHouseButton.tryGet(), zone) << "the HQ building watches the zone inside the set";
  auto* house = scene.findObject("PlayerHQ/BuildingModels/House")->getComponent<tl::MeshRenderer>();
  auto hqColour = [&] { return house->materials()[0]->color(); };
  EXPECT_FALSE(spawner->enabled()) << "no army before the headquarters is bought";
  EXPECT_FALSE(buildings->activeSelf());
  EXPECT_EQ(hqColour(), hqLook->unBoughtMat->color());
  EXPECT_EQ(zone->getComponent<facilities::BaseUnlockController>()->RequiredMoneyForUpgrade(), 150);

  int frames = 1;
  while (zone->activeSelf() && frames < 30 * 60) {
    engine.step(kFrame);
    ++frames;
    if (zone->activeSelf()) {
      ASSERT_FALSE(spawner->enabled()) << "frame " << frames;
    }
  }
  ASSERT_FALSE(zone->activeSelf()) << "bought within 30 s";
  engine.step(kFrame);
  EXPECT_TRUE(spawner->enabled());
  EXPECT_TRUE(buildings->activeSelf());
  EXPECT_EQ(hqColour(), hqLook->playerMat->color());
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 0) << "the depot's 150 paid the 150";
  EXPECT_EQ(tl::prefs().getInt("BuyHouseCost", -1), 0);
  std::string goals;
  for (const std::string& h : player->history()) goals += h + "; ";
  const size_t bought = goals.find("buy the headquarters");
  ASSERT_NE(bought, std::string::npos) << goals;
  EXPECT_NE(goals.find("take barracks", bought), std::string::npos) << "then the barracks: " << goals;
  UIManager::resetStatics();
}

// The leader at the origin, an enemy straight ahead behind a wall 14 wide, on a walkable ground.
struct WallArena {
  player_test::Arena arena;
  tl::GameObject* enemy = nullptr;
  void build(tl::Scene& s, bool wall) {
    auto& ground = s.createObject("Ground");
    ground.addComponent<tl::NavSurface>().size = tl::Vec3(60, 0, 60);
    if (wall) {
      auto& w = s.createObject("Wall");
      w.setPosition(tl::Vec3(0, 1.5f, 8));
      auto& mark = w.addComponent<tl::NavSurface>();
      mark.obstacle = true;
      mark.size = tl::Vec3(14, 3, 1);
      auto& body = w.addComponent<tl::Collider>();
      body.shape = tl::ColliderShape::Box;
      body.size = tl::Vec3(14, 3, 1);
    }
    arena.build(s, /*animated=*/false);
    enemy = &player_test::addEnemy(s, "Enemy", tl::Vec3(0, 0, 18));
    // A guard stands on the mesh as an agent, as the level's fighters do.
    enemy->addComponent<tl::NavAgent>();
  }
};

TEST(Autoplay, WalksAroundAWallOnTheNavigationMeshToReachItsTarget) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall" : "open ground");
    tl::Engine engine;
    WallArena level;
    testing_support::loadAndStep(engine, [&](tl::Scene& s) { level.build(s, wall); });
    UIManager::currentState = UIManager::GameState::Game;
    auto player = game::autoplay::Autoplayer::attach(engine);
    engine.step(kFrame);
    ASSERT_TRUE(player->goal());
    const size_t corners = player->follower().corners().size();
    EXPECT_EQ(corners > 1, wall) << "a straight path on open ground, a bent one round the wall";
    float widest = 0;
    int frames = 0;
    auto* health = level.enemy->getComponent<player::EnemyHealth>();
    while (!health->IsKilled() && frames < 15 * 60) {
      engine.step(kFrame);
      widest = std::max(widest, std::abs(level.arena.leader->position().x));
      ++frames;
    }
    EXPECT_TRUE(health->IsKilled()) << "reached and shot within 15 s";
    if (wall) EXPECT_GT(widest, 6.5f) << "it went round the end of the wall";
    else EXPECT_LT(widest, 0.5f) << "straight there";
    EXPECT_EQ(player->follower().sidesteps(), 0) << "the path kept it clear of the wall";
  }
  UIManager::resetStatics();
}

// Stands in for the win conditions of the game: once no enemy is left alive, the level is won
// (or lost, with `fail`).
class EndWhenClear final : public tl::Component {
 public:
  std::string_view typeName() const override { return "TestEndWhenClear"; }
  bool fail = false;

 protected:
  void onFrame() override {
    if (UIManager::currentState != UIManager::GameState::Game || aliveEnemies(scene()) > 0) return;
    UIManager::currentState = fail ? UIManager::GameState::LevelFailed : UIManager::GameState::LevelComplete;
  }
};

// The shipped content with level 1's flag pole taken away, so that the level ends only once its
// targets are down (won, or lost with `fail`), or never without `fail`.
fs::path level1WithoutFlag(const TempDir& dir, std::optional<bool> fail) {
  static bool registered = false;
  if (!registered) {
    tl::reg::type<EndWhenClear>("TestEndWhenClear", "ends the level once no enemy is left").field("fail", &EndWhenClear::fail, "lose instead of win");
    registered = true;
  }
  const fs::path content = dir / "content";
  fs::copy(game::contentDir(), content, fs::copy_options::recursive);
  const fs::path scene = content / "scenes" / "Level01.json";
  nlohmann::ordered_json doc;
  std::ifstream(scene) >> doc;
  auto& objects = doc["objects"];
  for (auto it = objects.begin(); it != objects.end();) it = (*it)["name"] == "FlagPole" ? objects.erase(it) : it + 1;
  if (fail)
    for (auto& o : objects)
      if (o["name"] == "LevelRules") o["components"].push_back({{"type", "TestEndWhenClear"}, {"fields", {{"fail", *fail}}}});
  std::ofstream(scene) << doc.dump(2);
  return content;
}

TEST(Autoplay, TheRunEndsWithTheLevelAndSaysHowItEnded) {
  struct Case {
    std::optional<bool> fail;  // none: the level never ends
    const char* outcome;
    const char* gameState;
  };
  for (const Case& c : {Case{false, "won", "LevelComplete"}, Case{true, "lost", "LevelFailed"},
                        Case{std::nullopt, "time-out", "Game"}}) {
    SCOPED_TRACE(c.outcome);
    TempDir dir;
    game::RunOptions options;
    options.level = 1;
    options.autoplay = true;
    // Level 1 takes its count upgrades and the rank pop-up before the walkers.
    options.seconds = 60;
    options.dataDir = (dir / "data").string();
    options.contentDir = level1WithoutFlag(dir, c.fail).string();
    game::RunSummary s = game::runHeadless(options);
    EXPECT_EQ(s.outcome, c.outcome);
    EXPECT_EQ(s.gameState, c.gameState);
    EXPECT_EQ(s.buildIndex, 1);
    // A won level is left through the level-complete screen's NEXT, which saves where to go on;
    // the run stops there, before level 2 loads.
    EXPECT_EQ(tl::prefs().getInt("CurrentScene", -1), c.fail == false ? 2 : -1);
    if (c.fail) {
      EXPECT_LT(s.gameTime, 50) << "the run stopped on the level's end";
      EXPECT_EQ(s.outcomeLine().rfind(std::string(c.outcome) + " at game time ", 0), 0u) << s.outcomeLine();
    } else {
      // Its frames, less the two the rank pop-up held the game still.
      EXPECT_NEAR(s.gameTime, 60 - 2 * kFrame, 1e-3) << "the run lasted its limit";
    }
  }
}

// A campaign stops at the first level it loses: one line, for that level, and no progress saved.
TEST(Autoplay, ACampaignEndsWithTheFirstLevelItLoses) {
  TempDir dir;
  game::RunOptions options;
  options.autoplay = true;
  options.levels = 3;
  options.seconds = 60;
  options.dataDir = (dir / "data").string();
  options.contentDir = level1WithoutFlag(dir, true).string();
  const game::RunSummary s = game::runHeadless(options);
  EXPECT_EQ(s.outcome, "lost");
  ASSERT_EQ(s.levels.size(), 1u);
  EXPECT_EQ(s.levels[0].buildIndex, 1) << "a fresh save starts the game at level 1";
  EXPECT_EQ(s.levels[0].outcome, "lost");
  EXPECT_LT(s.levels[0].gameTime, 50);
  EXPECT_GT(s.levels[0].gameTime, 1);
  EXPECT_EQ(s.levels[0].uses.front(), (std::pair<std::string, int>{"tap to start", 1}));
  EXPECT_EQ(s.gameState, "LevelFailed");
  EXPECT_EQ(tl::prefs().getInt("CurrentScene", -1), -1);
  UIManager::resetStatics();
}

TEST(Autoplay, TheCommandLineExitsNonZeroUnlessTheLevelIsWon) {
  {
    TempDir dir;
    auto r = testing_support::turfline("run --headless --autoplay --level 1 --data-dir " + (dir / "d").string() +
                                       " --dump " + (dir / "dump.json").string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("turfline: won at game time "), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(dir / "dump.json"));
    nlohmann::json dump;
    std::ifstream(dir / "dump.json") >> dump;
    EXPECT_EQ(dump["summary"]["gameState"], "LevelComplete");
    // The guards are gone from their post's group; the post itself, its zone and the group stay.
    for (const auto& o : dump["scene"]["objects"])
      EXPECT_EQ(o["path"].get<std::string>().find("/Guards/"), std::string::npos) << "a guard is left: " << o["path"];
  }
  {
    TempDir dir;
    const fs::path content = level1WithoutFlag(dir, std::nullopt);
    auto r = testing_support::turfline("run --headless --autoplay --level 1 --seconds 40 --content " + content.string() +
                                       " --data-dir " + (dir / "d").string());
    EXPECT_EQ(r.code, 4) << r.out;
    // 40 s of frames, two of them with the game held still by the rank pop-up.
    EXPECT_NE(r.out.find("turfline: time-out at game time 39.967 s"), std::string::npos) << r.out;
  }
}

}  // namespace
