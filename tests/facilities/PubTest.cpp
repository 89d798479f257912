// Pubs on the game's pub template: level, fight ring and spawn point, and the bobbing arrow.
#include <gtest/gtest.h>

#include "FacilitiesTestSupport.h"
#include "facilities/ArrowPubAnimator.h"
#include "framework/SavedState.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

using namespace facilities_test;
using facilities::PubLvlHandler;

namespace {

// Pub number `pubID` at x 10, its fight ring shown in the level data (the pub hides it at start).
void buildPub(tl::Scene& s, int pubID) {
  tl::GameObject& pub = place(s, "Pub", "Pub");
  pub.setPosition({10, 0, 0});
  auto* handler = pub.findChild("PubHouse")->getComponent<PubLvlHandler>();
  handler->pubID = pubID;
  handler->fightRing->setActive(true);
}

PubLvlHandler& handlerOf(tl::Engine& engine) {
  return *at(engine.scene(), "Pub/PubHouse").getComponent<PubLvlHandler>();
}

TEST(PubLvlHandler, APubWithoutItsRingIsLevel0AndTheRingPurchaseRaisesItAndShowsTheRing) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  testing_support::loadAndStep(engine, [](tl::Scene& s) { buildPub(s, 2); });
  PubLvlHandler& pub = handlerOf(engine);
  EXPECT_EQ(pub.PubLvl(), 0);
  EXPECT_FALSE(pub.fightRing->activeSelf());
  ASSERT_NE(pub.SpawnPoint(), nullptr);
  EXPECT_EQ(pub.SpawnPoint()->name(), "SpawnPoint");

  // The ring's pay zone calls the pub's registered operation on completion.
  tl::data::registry().find("PubLvlHandler")->ops.at("BuildFightRing")(pub);
  EXPECT_EQ(pub.PubLvl(), 1);
  EXPECT_TRUE(pub.fightRing->activeSelf());
  EXPECT_EQ(game::savedState().getInt("PubLvlPrefs2", 0), 1);
  pub.BuildFightRing();
  EXPECT_EQ(pub.PubLvl(), 2);
  EXPECT_EQ(game::savedState().getInt("PubLvlPrefs2", 0), 2);

  // The saved level is never read back: the next load starts the pub at 0 again.
  testing_support::loadAndStep(engine, [](tl::Scene& s) { buildPub(s, 2); });
  EXPECT_EQ(handlerOf(engine).PubLvl(), 0);
  EXPECT_FALSE(handlerOf(engine).fightRing->activeSelf());
}

TEST(ArrowPubAnimator, BobsTwoUnitsDownItsAxisAndBackForEver) {
  for (bool isForPub : {true, false}) {
    SCOPED_TRACE(isForPub ? "pub arrow (X)" : "other arrow (Z)");
    tl::Engine engine;
    testing_support::loadAndStep(engine, [isForPub](tl::Scene& s) {
      tl::GameObject& pub = place(s, "Pub", "Pub");
      pub.setPosition({10, 0, 20});
      pub.findChild("PubArrow")->getComponent<facilities::ArrowPubAnimator>()->isForPub = isForPub;
    });
    tl::GameObject& arrow = at(engine.scene(), "Pub/PubArrow");
    const tl::Vec3 start{10, 5, 20};
    const tl::Vec3 low = start - (isForPub ? tl::Vec3{2, 0, 0} : tl::Vec3{0, 0, 2});
    // Within a frame of the fastest part of the ease.
    auto near = [](tl::Vec3 a, tl::Vec3 b) { return glm::length(a - b) < 0.15f; };
    engine.run(44);  // 0.75 s after the first frame
    EXPECT_TRUE(near(arrow.position(), low)) << arrow.position().x << " " << arrow.position().z;
    engine.run(45);
    EXPECT_TRUE(near(arrow.position(), start)) << arrow.position().x << " " << arrow.position().z;
    engine.run(45 * 5);
    EXPECT_TRUE(near(arrow.position(), low)) << "still looping three trips later";
  }
}

}  // namespace
