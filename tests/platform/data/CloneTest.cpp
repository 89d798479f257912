/*
 * Copies an object out of a running scene, and sends a changed settings asset through a file and
 * back. Both tests change a value in memory first, so a copy made from the content on disk would
 * show the old value and fail.
 */
#include "DataFixture.h"
#include "TestSupport.h"

namespace data_test {
namespace {

using testing_support::kFrame;

class Clone : public DataFixture {};

TEST_F(Clone, ALiveObjectCopiesWithItsOwnPartsAndCurrentValues) {
  tl::Engine engine;
  game::setUpEngine(engine, dir());
  engine.loadScene(0);
  engine.step(kFrame);
  tl::GameObject* turret = engine.scene().findObject("TurretA");
  auto* zoo = turret->getComponent<TestZoo>();
  zoo->f = 8.5f;           // a value changed at run time is what gets copied
  // This component lies outside the turret, so the copy must keep pointing at the same one.
  zoo->anyComponent = engine.scene().findObject("Target")->getComponent<TestTarget>();
  // The click target is the turret's own part, so in the copy it has to move over to the copied
  // part.
  zoo->click = {zoo->target, "Hit", {}};

  tl::GameObject& copy = tl::data::cloneObject(*turret, {0, 0, 9}, tl::math::identity());
  auto* copied = copy.getComponent<TestZoo>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy.position(), tl::Vec3(0, 0, 9));
  EXPECT_FLOAT_EQ(copied->f, 8.5f);
  EXPECT_EQ(copied->target->hits, 3);
  // Inside the subtree: the copy's own barrel; outside: the same target as the original.
  EXPECT_EQ(copied->object->parent(), &copy);
  EXPECT_EQ(copied->target.tryGet(), copied->object->getComponent<TestTarget>());
  EXPECT_EQ(copied->anyComponent.tryGet(), zoo->anyComponent.tryGet());
  EXPECT_EQ(copied->click.target.tryGet(), copied->target.tryGet());
  EXPECT_TRUE(copied->spawn);
  EXPECT_EQ(copied->tuning.asset, zoo->tuning.asset);
  // Creation ran inside the call.
  EXPECT_EQ(copied->target->created, 1);
  // Raises the copied target from 3 to 4 while the original stays at 3, which shows that the
  // listener was redirected.
  copied->click.invoke(copied);
  EXPECT_EQ(copied->target->hits, 4);
  EXPECT_EQ(zoo->target->hits, 3);
  engine.step(kFrame);
}

TEST_F(Clone, SettingsAssetsSaveAndLoadBack) {
  auto asset = std::static_pointer_cast<TestTuning>(lib().loadSettings("settings/Tuning.json", "TestTuning"));
  asset->speed = 6.25f;
  write("settings/Saved.json", tl::data::saveSettings("TestTuning", asset.get(), lib().project().layers).dump());
  auto again = std::static_pointer_cast<TestTuning>(lib().loadSettings("settings/Saved.json", "TestTuning"));
  // A different object, so the equal values below were read from Saved.json and not from the asset
  // still in memory.
  EXPECT_NE(again, asset);
  EXPECT_FLOAT_EQ(again->speed, 6.25f);
  EXPECT_EQ(again->names, asset->names);
  // The file was saved as a TestTuning, so asking for it under another type name is refused.
  EXPECT_THROW(lib().loadSettings("settings/Saved.json", "BootLoader"), tl::data::DataError);
}

}  // namespace
}  // namespace data_test
