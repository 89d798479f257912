/*
 * Builds a three-level scene, dumps the finished run to JSON and checks that hidden objects are
 * listed with both active flags and world positions, and that a saved float keeps its short text.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "game/RunDump.h"
#include "platform/prefs/PrefsStore.h"

namespace {

TEST(RunDump, SceneListsEveryObjectWithActiveFlagsAndWorldPositions) {
  tl::PrefsStore prefs;
  prefs.setFloat("third", 1.0f / 3.0f);
  tl::Engine engine;
  testing_support::loadAndStep(engine, [](tl::Scene& scene) {
    auto& pad = scene.createObject("Pad");
    pad.setLocalPosition({10, 0, 0});
    auto& gauge = scene.createObject("Gauge", &pad);
    gauge.setLocalPosition({0, 2, 0});
    gauge.setActive(false);
    scene.createObject("Icon", &gauge).setLocalPosition({1, 0, 0});
  }, "DumpScene");

  game::RunSummary summary;
  summary.sceneName = "DumpScene";
  nlohmann::json dump = game::buildRunDump(engine, summary, prefs);
  EXPECT_EQ(dump["scene"]["name"], "DumpScene");
  const auto& objects = dump["scene"]["objects"];
  ASSERT_EQ(objects.size(), 3u) << "inactive objects are listed too";
  struct Expected {
    const char* path;
    bool self, inHierarchy;
    float x, y;
  };
  // Positions add up along the parents: the icon's x is 10 + 1 = 11 and its y is the gauge's 2.
  // The icon is active itself, but its parent is not, so the two flags differ for it alone. The
  // order is parent before child.
  const Expected expected[] = {{"Pad", true, true, 10, 0}, {"Pad/Gauge", false, false, 10, 2},
                               {"Pad/Gauge/Icon", true, false, 11, 2}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_EQ(objects[i]["path"], expected[i].path);
    EXPECT_EQ(objects[i]["activeSelf"], expected[i].self);
    EXPECT_EQ(objects[i]["activeInHierarchy"], expected[i].inHierarchy);
    EXPECT_FLOAT_EQ(objects[i]["position"][0].get<float>(), expected[i].x);
    EXPECT_FLOAT_EQ(objects[i]["position"][1].get<float>(), expected[i].y);
  }
  // Floats read as their shortest text, not as widened doubles.
  EXPECT_EQ(dump["prefs"]["third"]["value"].dump(), "0.33333334");
}

}  // namespace
