// The facilities' settings assets and their places in the game's level scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FacilitiesTestSupport.h"
#include "TempDir.h"
#include "facilities/ArrowPubAnimator.h"
#include "attacks/SniperModeActivator.h"
#include "facilities/BikeZones.h"
#include "facilities/PubUnlockController.h"
#include "facilities/TimedFacilityZones.h"
#include "facilities/Timer.h"
#include "framework/SavedState.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "vehicles/MotoBikeEnabler.h"

using namespace facilities_test;

namespace {

// A file that can't be opened gives an empty string instead of an error; replaceIn then reports
// it, because its search text is not found.
std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Changes the first match only. The assertion makes an edit that no longer fits the file fail
// loudly, but it returns from this helper alone, so the calling test carries on.
void replaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = read(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  // The temporary stream closes at the end of the statement, so the new text is on disk before the
  // content check reads the file.
  std::ofstream(file) << text;
}

TEST(FacilitySettings, TheCheckNamesTheFileAndFieldOfABadSettingsAsset) {
  // Called for its side effect: it registers the platform and game types that the check needs to
  // know the settings' fields.
  content();
  // The untouched content has to give no problems first, so that those found below come from the
  // three edits.
  EXPECT_TRUE(tl::data::checkContent(game::contentDir()).empty());

  testing_support::TempDir dir("turfline-facilities");
  // The edits go into a recursive copy, which leaves the game's own content folder as it was and
  // keeps the subfolders the templates and settings refer to.
  std::filesystem::copy(game::contentDir(), dir.path(), std::filesystem::copy_options::recursive);
  // Each edit breaks a different rule: a string where a float belongs, a fraction inside a list of
  // ints, and a key the type doesn't have.
  replaceIn(dir / "settings/TimerCar.json", "\"time\": 60", "\"time\": \"sixty\"");
  replaceIn(dir / "settings/PubLvls.json", "[1, 2, 5]", "[1, 2.5, 5]");
  replaceIn(dir / "settings/HouseCosts.json", "\"costOfPub\"", "\"costOfPubs\"");
  std::string all;
  // All problems are joined into one text and searched for parts, so neither their order nor
  // further messages matter.
  for (auto& p : tl::data::checkContent(dir.path().string())) all += p.line() + "\n";
  // CarSet.json was not edited. It is expected because a broken settings asset also has to be
  // reported at a template that depends on it.
  for (const char* expected : {"settings/TimerCar.json: field 'time': expects a float",
                               "settings/PubLvls.json: field 'lvls': item 1: expects an int",
                               "settings/HouseCosts.json: field 'costOfPubs': unknown field of HousesCostManagerScriptableObject",
                               "templates/sets/CarSet.json"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
}

TEST(FacilitySettings, TheSharedAssetsHoldTheGameTuning) {
  auto& lib = content();
  // The cast is unchecked, so the type name passed to loadSettings has to match the type it casts
  // to.
  auto costs = std::static_pointer_cast<facilities::HousesCostManagerScriptableObject>(
      lib.loadSettings("settings/HouseCosts.json", "HousesCostManagerScriptableObject"));
  EXPECT_EQ(costs->costOfPub, 100) << "the starter cache's 150 guns always buy pub 0";
  EXPECT_LE(costs->costOfWeaponHouse, 350) << "level 4's grant buys the weapon house";
  auto pubs = std::static_pointer_cast<facilities::PubLvlsUnlocking>(lib.loadSettings("settings/PubLvls.json", "PubLvlsUnlocking"));
  // Has to stop the test on failure, since the next line indexes the list.
  ASSERT_EQ(pubs->lvls.size(), 3u) << "one gate per pub";
  EXPECT_EQ(pubs->lvls[0], 1) << "pub 0 opens from level 1";
  for (const char* timer : {"settings/TimerCar.json", "settings/TimerRocket.json", "settings/TimerSniper.json"}) {
    auto t = std::static_pointer_cast<facilities::TimerScriptableObject>(lib.loadSettings(timer, "TimerScriptableObject"));
    EXPECT_GT(t->time, 0) << timer;
    EXPECT_LE(t->currentTime, 0) << timer << ": a run of the game starts ready";
  }
}

// Follows the first pub from locked to opened in the real level scene, then up to its fight ring.
// Lookups by path also find inactive objects, which is why the hidden pub can be checked before
// the purchase.
TEST(FacilityLevels, Level1sPub0WaitsForItsPurchaseThenStandsAtLevel0WithItsRingHiddenAndItsArrowBobbing) {
  // Comes before the engine is set up and the level loads, so progress saved on the machine can't
  // open a zone beforehand.
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine);
  engine.loadScene(1);
  engine.step(kFrame);
  tl::GameObject& pub0 = at(engine.scene(), "HomeArea/Pubs/Pub_0");
  EXPECT_FALSE(pub0.activeSelf()) << "hidden until its pay zone is paid";
  auto* zone = at(engine.scene(), "HomeArea/Pubs/PubZone_0/Zone").getComponent<facilities::PubUnlockController>();
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->IsLockedUpgrading()) << "pub 0 opens from level 1";
  // The same number as costOfPub in the shared house costs; changing the price there changes this
  // text too.
  EXPECT_EQ(zone->requiredMoneyText->text, "100");
  for (int i : {1, 2})
    EXPECT_TRUE(at(engine.scene(), "HomeArea/Pubs/PubZone_" + std::to_string(i) + "/Zone")
                    .getComponent<facilities::PubUnlockController>()->IsLockedUpgrading())
        << "pub " << i << " waits for a pub";

  // Level 1 teaches one thing at a time: the later facilities' sets are hidden here, the reforger
  // removes itself below its build index, and the weapon house stays (locked).
  tl::GameObject& home = at(engine.scene(), "HomeArea");
  for (const char* set : {"RocketSet", "SniperSet", "CarSet", "BikeSet", "TowerSet", "ReforgerSet"})
    EXPECT_FALSE(home.findChild(set)->activeSelf()) << set;
  EXPECT_TRUE(home.findChild("WeaponHouseSet")->activeSelf());

  zone->UnLockBuilding(true);  // as the purchase does
  auto* pub = at(engine.scene(), "HomeArea/Pubs/Pub_0/PubHouse").getComponent<facilities::PubLvlHandler>();
  engine.step(kFrame);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(pub->pubID, 0);
  EXPECT_EQ(pub->PubLvl(), 0);
  EXPECT_FALSE(pub->fightRing->activeSelf());
  ASSERT_NE(pub->SpawnPoint(), nullptr);
  tl::GameObject& arrow = at(engine.scene(), "HomeArea/Pubs/Pub_0/PubArrow");
  // Taken before the run because the bobbing is checked as a shift: after 44 frames the arrow
  // should be 2 units lower in x, give or take 0.15.
  const float x = arrow.position().x;
  engine.run(44);
  EXPECT_NEAR(arrow.position().x, x - 2, 0.15f);
  pub->BuildFightRing();
  // Checks the whole parent chain, so it also needs the pub itself to have been shown by the
  // purchase above.
  EXPECT_TRUE(pub->fightRing->activeInHierarchy());
}

TEST(FacilityLevels, TheHomesZonesReadTheArmysRankCount) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine);
  // Stored after switching to the in-memory prefs, which would otherwise not hold it, and before
  // the level loads, so the zones find the count from their first frame.
  game::savedState().setInt("UpgradeCountTime", 4);
  engine.loadScene(1);
  engine.step(kFrame);
  auto zone = [&](int i) {
    return at(engine.scene(), "HomeArea/Pubs/PubZone_" + std::to_string(i) + "/Zone").getComponent<facilities::PubUnlockController>();
  };
  // The flag is static, so this one assignment reaches every pub zone at once.
  facilities::PubUnlockController::isUnlockedPub = true;  // as after pub 0's purchase
  // Two frames, not two seconds: the zones need to run again after the flag changes.
  engine.run(2);
  EXPECT_FALSE(zone(2)->IsLockedUpgrading()) << "the third pub opens from rank 4";
  EXPECT_TRUE(zone(1)->IsLockedUpgrading()) << "the second waits for build index 2 (or the count cap in level 1)";
}

// The home area names each facility's nested parts directly: the timed zones and the sniper pad
// their cooldown timer inside the set's timer canvas, the bike zone and the bike's mount areas the
// re-buy zone, the pubs the rocket launcher and sniper post zones they open.
TEST(FacilityLevels, TheHomesSetsNameTheirNestedTimersReBuyZoneAndPubOpenedZones) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine);
  engine.loadScene(2);
  engine.step(kFrame);
  const tl::Scene& scene = engine.scene();
  // Hides the shared helper of the same name inside this test. It returns a pointer, so a missing
  // Timer component can be asserted on instead of being dereferenced.
  auto timerOf = [&](const std::string& set, const std::string& canvas) {
    return at(scene, "HomeArea/" + set + "/" + canvas + "/Label").getComponent<facilities::Timer>();
  };
  struct Timed {
    const char* set;
    const char* zone;
    const char* canvas;
  };
  for (const Timed& t : {Timed{"CarSet", "CarZone", "CarTimerCanvas"}, Timed{"RocketSet", "RocketUnlockZone", "RocketTimerCanvas"},
                         Timed{"SniperSet", "SniperUnlockZone", "SniperTimerCanvas"}}) {
    SCOPED_TRACE(t.set);
    auto* zone = at(scene, std::string("HomeArea/") + t.set + "/" + t.zone + "/Zone").getComponent<facilities::TimedFacilityZone>();
    ASSERT_NE(zone, nullptr);
    // Without this check, a zone with no timer set would compare equal to a missing timer, and the
    // next line would pass with null on both sides.
    ASSERT_NE(timerOf(t.set, t.canvas), nullptr);
    // Compares addresses: the zone has to refer to the very timer in its own set's canvas, and a
    // timer from another set would fail.
    EXPECT_EQ(zone->_timer.tryGet(), timerOf(t.set, t.canvas));
  }
  EXPECT_EQ(at(scene, "HomeArea/SniperSet/SniperPad").getComponent<attacks::SniperModeActivator>()->timer.tryGet(),
            timerOf("SniperSet", "SniperTimerCanvas"));

  auto* rebuy = at(scene, "HomeArea/BikeSet/ReBuyZone/Zone").getComponent<facilities::MotoBikeReBuy>();
  // Guards the comparisons below in the same way, since an unset reference would equal a null one.
  ASSERT_NE(rebuy, nullptr);
  EXPECT_EQ(at(scene, "HomeArea/BikeSet/BikeZone/Zone").getComponent<facilities::MotocycleUnlockController>()->_motoBikeReBuy.tryGet(),
            rebuy);
  for (const char* area : {"MountArea", "DismountArea"})
    EXPECT_EQ(at(scene, std::string("HomeArea/BikeSet/") + area).getComponent<vehicles::MotoBikeEnabler>()->_motoBikeReBuy.tryGet(), rebuy)
        << area;

  auto* rocket = at(scene, "HomeArea/RocketSet/RocketUnlockZone/Zone").getComponent<facilities::RocketLaunchUnlockController>();
  auto* sniper = at(scene, "HomeArea/SniperSet/SniperUnlockZone/Zone").getComponent<facilities::SniperModeUnlockController>();
  // All three pub zones have to name the same rocket and sniper zones, whichever pub ends up
  // opening them.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* pub = at(scene, "HomeArea/Pubs/PubZone_" + std::to_string(i) + "/Zone").getComponent<facilities::PubUnlockController>();
    EXPECT_EQ(pub->minomet.tryGet(), rocket);
    EXPECT_EQ(pub->sniperPost.tryGet(), sniper);
  }
}

TEST(FacilityLevels, Level5sCarTimerWaitsHiddenAndCountsTheCarCooldownOnceShown) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine);
  auto carCooldown = std::static_pointer_cast<facilities::TimerScriptableObject>(
      content().loadSettings("settings/TimerCar.json", "TimerScriptableObject"));
  // A copy of the values, not of the pointer, because running the timer changes the shared asset
  // itself.
  const facilities::TimerScriptableObject asData = *carCooldown;
  engine.loadScene(5);
  engine.step(kFrame);
  tl::GameObject& canvas = at(engine.scene(), "HomeArea/CarSet/CarTimerCanvas");
  EXPECT_FALSE(canvas.activeSelf()) << "shown by the car garage's purchase";
  facilities::Timer& timer = *canvas.findChild("Label")->getComponent<facilities::Timer>();
  EXPECT_EQ(timer.id, 1);
  // The timer has to hold the same object that the library returned here. That sharing is what
  // makes the saved copy and its restoring necessary.
  EXPECT_EQ(timer.GetTimerScriptableObject(), carCooldown.get());

  // Shown by hand in place of the purchase. The step after it lets the timer write its text before
  // the label is read.
  canvas.setActive(true);
  engine.step(kFrame);
  EXPECT_EQ(shown(engine.scene(), "HomeArea/CarSet/CarTimerCanvas"), "00:00") << "a run of the game starts ready";
  timer.StartCooldown(carCooldown->time);
  // With the 60 s cooldown, 49.5 s remain. The half second keeps the count away from a full
  // second, so the frame lost by the truncating cast is less likely to change the text.
  engine.run(static_cast<int>(10.5f / kFrame));
  EXPECT_EQ(shown(engine.scene(), "HomeArea/CarSet/CarTimerCanvas"), facilities::Timer::FormatTime(carCooldown->time - 10.5f));
  *carCooldown = asData;  // the asset lives as long as the process
}

}  // namespace
