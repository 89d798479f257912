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
#include "economy/LevelWallets.h"
#include "game/GameRegistration.h"
#include "game/HeadlessRunner.h"
#include "game/autoplay/Autoplayer.h"
#include "platform/data/Registry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavSurface.h"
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

TEST(Autoplay, WinsLevel1WithAnySeedUsingTheStickAlone) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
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
    EXPECT_EQ(game::MoneyManager::CountOfMoney(), 300) << "the outpost's income collected on the way";
    EXPECT_GT(stickCalls, 5);
    EXPECT_EQ(pointerCalls, 0) << "it acts through the stick only";
    std::string goals;
    for (const std::string& h : player->history()) goals += h + "; ";
    for (const char* goal : {"kill guards", "collect income", "raise the flag"})
      EXPECT_NE(goals.find(goal), std::string::npos) << goal << " in " << goals;
  }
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
  std::string typeName() const override { return "TestEndWhenClear"; }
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
    options.seconds = 40;
    options.dataDir = (dir / "data").string();
    options.contentDir = level1WithoutFlag(dir, c.fail).string();
    game::RunSummary s = game::runHeadless(options);
    EXPECT_EQ(s.outcome, c.outcome);
    EXPECT_EQ(s.gameState, c.gameState);
    if (c.fail) {
      EXPECT_LT(s.gameTime, 30) << "the run stopped on the level's end";
      EXPECT_EQ(s.outcomeLine().rfind(std::string(c.outcome) + " at game time ", 0), 0u) << s.outcomeLine();
    } else {
      EXPECT_NEAR(s.gameTime, 40, 1e-3) << "the run lasted its limit";
    }
  }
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
    EXPECT_NE(r.out.find("turfline: time-out at game time 40.000 s"), std::string::npos) << r.out;
  }
}

}  // namespace
