// The leader's components as level data describes them.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"
#include "player/ResurrectionController.h"

namespace player_test {
namespace {

using testing_support::kFrame;

// The layer numbers matter to the tests: EnemyLayer is 9, so a mask naming only that layer has
// just bit 9 set.
const char* kProject = R"({"layers": {"Default": 0, "PlayerLayer": 8, "EnemyLayer": 9},
  "tags": ["Untagged", "PlayerLeader", "Enemy"]})";

// The sight range is pasted into the JSON as it stands. The caller can therefore pass a number
// such as 6, or a quoted text to produce a field of the wrong kind.
std::string arena(const std::string& sightRange) {
  return R"({"name": "Arena", "objects": [
    {"id": "leader", "name": "Leader", "tag": "PlayerLeader", "layer": "PlayerLayer",
     "components": [
       {"type": "PlayerHealth", "fields": {"healthPoints": 500, "hpRegeneration": 7}},
       {"type": "CharacterMovement", "fields": {"speed": 7, "damage": 40, "sightRange": )" + sightRange + R"(,
                                               "whatIsEnemy": ["EnemyLayer"]}}]},
    {"name": "Enemy", "tag": "Enemy", "layer": "EnemyLayer", "transform": {"position": [0, 0, 3]},
     "components": [{"type": "EnemyHealth", "fields": {"healthPoints": 100}}]},
    {"name": "LevelRules", "components": [
       {"type": "ResurrectionController", "fields": {"playerChar": {"ref": "leader"}, "_layerMask": ["Default"]}}]}]})";
}

// Writes a complete little project to a temporary directory. Create it before the engine is set up
// and keep it alive as long as the engine may read from it.
struct ArenaFiles {
  testing_support::TempDir dir;
  explicit ArenaFiles(const std::string& sightRange) {
    dir.write("project.json", kProject);
    dir.write("build.json", R"({"scenes": ["scenes/Arena.json"]})");
    std::filesystem::create_directories(dir / "scenes");
    dir.write("scenes/Arena.json", arena(sightRange));
    // Libraries are reset once the files exist, so that content loaded by an earlier test is not
    // used in place of them.
    tl::data::resetLibraries();
  }
  // Reset again so that nothing loaded from this directory reaches the next test. The body of a
  // destructor runs before its members are destroyed, so the directory still exists at this point.
  ~ArenaFiles() { tl::data::resetLibraries(); }
};

TEST(PlayerData, TheLeaderAndItsRulesLoadFromLevelData) {
  ArenaFiles files("6");
  tl::Engine engine;
  game::setUpEngine(engine, files.dir.path().string());
  engine.loadScene(0);
  engine.step(kFrame);
  auto* leader = engine.scene().findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  auto* movement = leader->getComponent<player::CharacterMovement>();
  ASSERT_NE(movement, nullptr);
  EXPECT_EQ(movement->speed, 7);
  EXPECT_EQ(movement->damage, 40);
  EXPECT_EQ(movement->sightRange, 6);
  EXPECT_EQ(movement->timeBetweenAttacks, 1) << "the default where the data gives none";
  // The layer name in the data has become a bit mask: EnemyLayer is 9, so the value is 512.
  EXPECT_EQ(movement->whatIsEnemy.bits, 1u << 9);
  EXPECT_EQ(leader->getComponent<player::PlayerHealth>()->hpRegeneration, 7);
  // The data refers to the leader by its id, and loading must turn that into the very object found
  // by tag.
  EXPECT_EQ(engine.scene().findObject("LevelRules")->getComponent<player::ResurrectionController>()->playerChar.tryGet(),
            leader);
}

TEST(PlayerData, AFieldOfTheWrongKindNamesTheFileTheObjectAndTheField) {
  // The raw string includes the inner quotes, so the file holds the JSON text "far" where a number
  // belongs.
  ArenaFiles files(R"("far")");
  try {
    tl::Engine engine;
    game::setUpEngine(engine, files.dir.path().string());
    // Reached only if set-up raises no error. The bad field has to be reported while the engine is
    // set up, before a scene is loaded.
    FAIL() << "the scene was accepted";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    // The message has to lead a level author to the mistake, so the file, the object and the field
    // are each looked for separately.
    EXPECT_NE(what.find("scenes/Arena.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Leader"), std::string::npos) << what;
    EXPECT_NE(what.find("sightRange"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace player_test
