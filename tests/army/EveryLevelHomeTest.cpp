// Every shipped level holds the owners of the game's static flags and hooks: without one of them a
// flag or a hook of the level before carries over (an attack never ends, a pub stays bought, a
// rank pop-up calls into an unloaded scene). They come with the home area, the HUD and the camera.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "army/IconLadder.h"
#include "army/RankInfoShower.h"
#include "army/UnitSpawnController.h"
#include "army/UnitsCountupgradeSystem.h"
#include "economy/AudioPickUpSoundManager.h"
#include "facilities/PubUnlockController.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "game/GameRegistration.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/ArmyAttackController.h"

namespace army_test {
namespace {

using testing_support::kFrame;

// At least one of the scene's `T` stands on an object active in the hierarchy (a hidden owner
// resets nothing).
template <class T>
bool anyActive(const tl::Scene& scene) {
  for (T* t : scene.findObjectsOfType<T>())
    if (t->gameObject().activeInHierarchy()) return true;
  return false;
}

TEST(EveryLevelHome, EachShippedLevelHoldsTheOwnersOfTheStaticFlagsAndHooks) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
  ASSERT_GT(engine.sceneCount(), 2);
  for (int level = 1; level < engine.sceneCount(); ++level) {
    engine.loadScene(level);
    engine.step(kFrame);
    const tl::Scene& scene = engine.scene();
    const std::string name = scene.name();
    EXPECT_EQ(scene.findObjectsOfType<army::UnitSpawnController>().size(), 1u) << name;
    ASSERT_NE(scene.findObject("HomeArea"), nullptr) << name;
    EXPECT_NE(scene.findObject("HomeArea")->getComponent<army::UnitSpawnController>(), nullptr)
        << name << ": the spawner sits on the home's root";
    EXPECT_TRUE(anyActive<army::UnitsCountupgradeSystem>(scene)) << name << ": a count pad";
    bool pub0 = false;
    for (auto* pub : scene.findObjectsOfType<facilities::PubUnlockController>())
      pub0 = pub0 || (pub->numberOfPub == 0 && pub->gameObject().activeInHierarchy());
    EXPECT_TRUE(pub0) << name << ": pub 0's zone";
    EXPECT_TRUE(anyActive<player::ArmyAttackController>(scene)) << name << ": an attack zone";
    EXPECT_TRUE(anyActive<facilities::WeaponHouseUnlockController>(scene)) << name << ": the weapon house zone";
    EXPECT_TRUE(anyActive<game::AudioPickUpSoundManager>(scene)) << name;
    EXPECT_TRUE(anyActive<army::RankInfoShower>(scene)) << name;
    EXPECT_TRUE(anyActive<army::RankIconsManager>(scene)) << name;
  }
}

}  // namespace
}  // namespace army_test
