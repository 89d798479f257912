// The window's status line, which scripts that play by the mouse steer by: the game clock, the
// leader's place and the button a player would tap now, read from level 1 played by its input
// script up to the ATTACK button and past the tap on it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "desktop/StatusLine.h"
#include "game/GameRegistration.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"

namespace {

using testing_support::kFrame;

struct Status {
  float time = -1, scale = -1, x = 0, z = 0;
  int scene = -1;
  std::string state;
  bool tap = false;
  tl::Vec2 tapAt{0.0f};
};

Status parse(const std::string& line) {
  std::istringstream in(line);
  std::string word, tap;
  Status s;
  in >> word;
  EXPECT_EQ(word, "status") << line;
  in >> word >> s.time >> word >> s.scale >> word >> s.scene >> word >> s.state >> word >> s.x >> s.z >> word >> tap;
  EXPECT_EQ(word, "tap") << line;
  EXPECT_FALSE(in.fail()) << line;
  if (tap != "none") {
    s.tap = true;
    s.tapAt.x = std::stof(tap);
    in >> s.tapAt.y;
    EXPECT_FALSE(in.fail()) << line;
  }
  return s;
}

TEST(StatusLine, FollowsTheLeaderAndShowsTheAttackButtonOnlyWhileItTakesATap) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(
                                      tl::InputScript::load(std::string(TURFLINE_CONTENT_DIR) + "/input/level01_attack.json")));
  engine.loadScene(1);
  engine.step(kFrame);
  Status start = parse(desktop::statusLine(engine));
  EXPECT_EQ(start.scene, 1);
  EXPECT_EQ(start.scale, 1.0f);
  EXPECT_FALSE(start.tap) << "nothing to tap at the start";

  // The script walks to the starter cache (left and down) first.
  engine.run(static_cast<int>(1.2f / kFrame));
  Status walked = parse(desktop::statusLine(engine));
  EXPECT_GT(walked.time, start.time);
  EXPECT_LT(walked.x, start.x - 2);
  EXPECT_LT(walked.z, start.z - 1);
  EXPECT_FALSE(walked.tap);

  // At 18.2 s the leader has stood in the attack zone and lifted the finger: the button shows.
  engine.run(static_cast<int>((18.2f - walked.time) / kFrame));
  Status ready = parse(desktop::statusLine(engine));
  ASSERT_TRUE(ready.tap) << desktop::statusLine(engine);
  tl::GameObject* attack = engine.scene().findObject("HomeArea/AttackZone/AttackHUD/AttackButton");
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(tl::buttonAt(engine.scene(), ready.tapAt), attack->getComponent<tl::Button>()) << "the tap point is on ATTACK";

  // The script taps it at 18.5 s; the button goes and there is nothing more to tap.
  engine.run(static_cast<int>(0.6f / kFrame));
  EXPECT_FALSE(parse(desktop::statusLine(engine)).tap) << desktop::statusLine(engine);
}

}  // namespace
