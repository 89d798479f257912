/*
 * Plays JSON input scripts into an engine and checks, frame by frame, what Input reports to game
 * code. A script comes from a file through load or from parsed JSON through parse, and is attached
 * before the scene loads, because loadAndStep already runs frame 0 and its events would otherwise
 * be missed. From then on the tests count frames by hand, so an added or dropped step shifts the
 * later expectations. Rejected scripts are judged by their error text, and the last test sends a
 * good and a bad script through the built binary.
 */
#include <gtest/gtest.h>

#include "TempDir.h"

#include "RunBinary.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"

using namespace testing_support;
using tl::Engine;
using tl::Input;
using tl::InputScript;
using tl::Scene;

namespace {

namespace fs = std::filesystem;

// Walks its object by the joystick and counts pointer releases.
class StickWalker : public tl::Component {
 public:
  // Units per second at full stick. At 60 frames a second one frame moves 6 / 60 = 0.1 units.
  float speed = 6;
  // Counts the frames that saw a release, so two releases within one frame would add only one.
  int releases = 0;

 protected:
  void onFrame() override {
    // The stick is looked up afresh each frame and used without a null check, so a scene with this
    // component needs a Joystick object in it.
    tl::Joystick* stick = tl::Joystick::find(scene());
    tl::Vec3 move = tl::math::kForward * stick->vertical() + tl::math::kRight * stick->horizontal();
    gameObject().setPosition(gameObject().position() + move * speed * engine().time().deltaTime());
    // The bool adds 0 or 1. Input holds the release for one frame only, which is why it has to be
    // sampled on each frame.
    releases += Input::of(engine()).pointerReleased();
  }
};

using testing_support::TempDir;

// The first axes event covers frames 0 to 29 and the second runs from 1.0 to 1.5 seconds, so
// frame-based and time-based events are both tried in one script.
TEST(InputScript, ScriptedAxesMoveAnObjectAndTheirEndIsARelease) {
  TempDir dir;
  fs::path file = dir.write("walk.json", R"({"screen": [800, 600], "events": [
      {"frame": 0, "axes": [1, 0], "frames": 30},
      {"time": 1.0, "axes": [0, 0.5], "seconds": 0.5}]})");
  Engine engine;
  InputScript::attach(engine, std::make_shared<InputScript>(InputScript::load(file)));
  StickWalker* walker = nullptr;
  // This runs frame 0, the first of the 30 walking frames. The run(29) below supplies the others.
  loadAndStep(engine, [&](Scene& s) {
    s.createObject("Joystick").addComponent<tl::Joystick>();
    walker = &s.createObject("Walker").addComponent<StickWalker>();
  });
  EXPECT_EQ(Input::of(engine).screenSize(), tl::Vec2(800, 600));
  // Scripted axes count as a held pointer although the script has no pointer event.
  EXPECT_TRUE(Input::of(engine).pointerHeld());
  engine.run(29);
  EXPECT_NEAR(walker->gameObject().position().x, 3.0f, 1e-3f);  // 30 frames at 6 units a second
  EXPECT_EQ(walker->releases, 0);
  // Frame 30 is the first without axes. The release is seen here and not on frame 29, the last one
  // that still moved the walker.
  engine.step(kFrame);
  EXPECT_EQ(walker->releases, 1) << "the end of the axes is a release";
  EXPECT_FALSE(Input::of(engine).pointerHeld());
  // These are frames 31 to 120, which take the clock to about 2 seconds, well past the end of the
  // second event.
  engine.run(90);
  EXPECT_NEAR(walker->gameObject().position().x, 3.0f, 1e-3f);
  // One frame at half speed covers 0.5 * 6 / 60 = 0.05 units, so the tolerance of 0.06 allows the
  // timed event to begin or end one frame off.
  EXPECT_NEAR(walker->gameObject().position().z, 0.5f * 6 * 0.5f, 0.06f);  // half a second at half speed
  EXPECT_EQ(walker->releases, 2);
}

TEST(InputScript, PointerAndKeyEventsReachTheInputAtTheirFrame) {
  // The key event stands last in the list yet has the earliest frame, so events must be played by
  // their frame and not by their place in the list.
  auto script = std::make_shared<InputScript>(InputScript::parse(nlohmann::json::parse(R"({"events": [
      {"frame": 2, "pointer": "down", "position": [100, 200]},
      {"frame": 3, "pointer": "move", "position": [150, 200]},
      {"frame": 4, "pointer": "up"},
      {"frame": 1, "key": "W", "frames": 2}]})"),
                                                                 "inline"));
  Engine engine;
  InputScript::attach(engine, script);
  loadAndStep(engine, [](Scene& s) { s.createObject("Empty"); });  // frame 0
  Input& in = Input::of(engine);
  engine.step(kFrame);  // frame 1
  EXPECT_TRUE(in.keyPressed("W"));
  EXPECT_FALSE(in.pointerHeld());
  engine.step(kFrame);  // frame 2
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_EQ(in.pointerPosition(), tl::Vec2(100, 200));
  engine.step(kFrame);  // frame 3
  EXPECT_EQ(in.pointerPosition(), tl::Vec2(150, 200));
  // A key pressed on frame 1 for 2 frames is down on frames 1 and 2, so its release falls on frame
  // 3, with no event of its own in the script.
  EXPECT_TRUE(in.keyReleased("W"));
  engine.step(kFrame);  // frame 4
  EXPECT_TRUE(in.pointerReleased());
  // The script is finished once its latest event, the pointer's release on frame 4, has been
  // played.
  EXPECT_TRUE(script->finished());
}

// A cancelled pointer (the window lost the focus) is a release for gameplay but no release of
// the pointer itself, so it clicks nothing.
TEST(InputScript, ACancelledPointerIsAReleaseButNotADeviceRelease) {
  auto script = std::make_shared<InputScript>(InputScript::parse(nlohmann::json::parse(R"({"events": [
      {"frame": 1, "pointer": "down", "position": [100, 200]},
      {"frame": 2, "pointer": "cancel"}]})"),
                                                                 "inline"));
  Engine engine;
  InputScript::attach(engine, script);
  loadAndStep(engine, [](Scene& s) { s.createObject("Empty"); });  // frame 0
  Input& in = Input::of(engine);
  engine.step(kFrame);  // frame 1
  EXPECT_TRUE(in.devicePressed());
  EXPECT_TRUE(in.deviceHeld());
  engine.step(kFrame);  // frame 2
  // Both families of queries are needed here: pointerReleased reports the end of the press to
  // gameplay, while deviceHeld goes false without deviceReleased ever being true on this frame.
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.deviceHeld());
  EXPECT_FALSE(in.deviceReleased());
}

// Each row pairs a faulty script with the part of the message that leads its writer to the fault:
// a path such as events[1].frame, counted from 0, or the reason.
TEST(InputScript, BadScriptsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // The large numbers probe different limits. 9223372036854775807 is the largest signed 64-bit
  // value, so adding 10 frames would overflow; 18446744073709551615 fits only an unsigned one.
  // 1e400 is too large for a double and fails in the JSON parser, whereas 1e300 parses and has to
  // be caught by the range check on the field.
  const Case cases[] = {
      {R"({"events": [{"frame": 1, "axes": [1]}]})", "events[0].axes"},
      {R"({"events": [{"axes": [1, 0]}]})", "events[0]: needs exactly one of \"frame\" and \"time\""},
      {R"({"events": [{"frame": 0, "key": "W"}, {"frame": -2, "key": "W"}]})", "events[1].frame"},
      {R"({"events": [{"frame": 0, "pointer": "sideways"}]})", "events[0].pointer"},
      {R"({"events": [{"frame": 0, "pointer": "move"}]})", "events[0].position"},
      {R"({"events": [{"time": 1, "axes": [1, 0], "frames": 3}]})", "events[0].frames"},
      {R"({"events": [{"frame": 0, "axes": [1, 0], "colour": 3}]})", "events[0].colour"},
      {R"({"screen": [0, 100], "events": []})", "screen"},
      {R"({"events": {}})", "events"},
      {R"({"events": [)", "not valid JSON"},
      // Numbers past every limit: no overflow, no run that never ends, no stick pushed past its rim.
      {R"({"events": [{"frame": 9223372036854775807, "axes": [1, 0], "frames": 10}]})", "events[0].frame"},
      {R"({"events": [{"frame": 18446744073709551615, "key": "W"}]})", "events[0].frame"},
      {R"({"events": [{"frame": 1, "key": "W", "frames": 9223372036854775000}]})", "events[0].frames"},
      {R"({"events": [{"time": 1e400, "key": "W"}]})", "not valid JSON"},
      {R"({"events": [{"time": 1e300, "key": "W"}]})", "events[0].time"},
      {R"({"events": [{"time": 1, "key": "W", "seconds": 1e308}]})", "events[0].seconds"},
      {R"({"events": [{"frame": 0, "axes": [5, 0]}]})", "events[0].axes"},
      {R"({"events": [{"frame": 0, "axes": [0, -1e30]}]})", "events[0].axes"},
      {R"({"events": [{"frame": 0, "pointer": "down", "position": [1e30, 5]}]})", "events[0].position"},
      {R"({"events": [{"frame": 0, "pointer": "down", "position": [-4, 5]}]})", "events[0].position"},
      {R"({"screen": [100, 100], "events": [{"frame": 0, "pointer": "move", "position": [50, 150]}]})",
       "events[0].position"},
      {R"({"screen": [1e9, 100], "events": []})", "screen"},
      {R"({"events": [{"frame": 3, "screen": [0, 720]}]})", "events[0].screen"},
      {R"({"replay": {"seed": -1}, "events": []})", "replay.seed"},
      {R"({"replay": {"startMenu": 1}, "events": []})", "replay.startMenu"},
      {R"({"replay": {"frameTimes": [0.016, "x"]}, "events": []})", "replay.frameTimes[1]"},
      {R"({"replay": {"frameTimes": [0.016, 0.017], "clock": [5]}, "events": []})", "replay.clock"},
      {R"({"replay": {"prefs": {"Gold": {"type": "text", "value": 1}}}, "events": []})", "replay.prefs.Gold.type"},
      {R"({"replay": {"prefs": {"Gold": {"type": "int", "value": 3000000000}}}, "events": []})", "replay.prefs.Gold.value"},
      {R"({"replay": {"speed": 2}, "events": []})", "replay.speed"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // The same file is rewritten for each row, so a row must be loaded before the next one is
    // written.
    fs::path file = dir.write("bad.json", c.text);
    try {
      InputScript::load(file);
      // A non-fatal failure, so the remaining rows are still tried after one script is wrongly
      // accepted.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      // Both parts are required: the path says which file is wrong, and the row's text says where
      // in it.
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
  EXPECT_THROW(InputScript::load(dir / "missing.json"), std::runtime_error);
  // Builds 50,000 arrays inside one another under a field of the first event. The file is valid
  // JSON, so the refusal has to come from the script reader.
  const fs::path deep = dir.write("deep.json", R"({"events": [{"frame": 0, "key": "W", "down": )" + std::string(50000, '[') +
                                                   std::string(50000, ']') + "}]}");
  try {
    InputScript::load(deep);
    ADD_FAILURE() << "accepted arrays nested 50,000 deep";
  } catch (const std::runtime_error& e) {
    // The message shows one [0] and only counts further levels, which keeps it short. A count of
    // 248, not 49,999, shows that the reader gives up long before the innermost array.
    EXPECT_NE(std::string(e.what()).find(deep.string() + ": events[0].down[0]...(248 more)..."), std::string::npos) << e.what();
  }
  try {
    // A folder exists and so gets past a plain existence check; it needs an error of its own.
    InputScript::load(dir.path());
    ADD_FAILURE() << "read a folder as a script";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(dir.path().string() + ": the input script is not a file"), std::string::npos)
        << e.what();
  }
}

using testing_support::runBinary;

TEST(InputScript, TheHeadlessRunnerTakesAScriptAndRefusesABadOne) {
  TempDir dir;
  fs::path good = dir.write("good.json", R"({"events": [{"frame": 5, "axes": [0, 1], "frames": 20}]})");
  fs::path bad = dir.write("bad.json", R"({"events": [{"frame": 5, "axes": "up"}]})");
  // Starts at -1 so that a run which never reported an exit code cannot pass for a success.
  int code = -1;
  // The script ends after frame 24, but --frames decides the length, so the summary must still say
  // 60.
  std::string out = runBinary("run --headless --frames 60 --data-dir " + dir.path().string() + " --input " + good.string(), &code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("frames=60"), std::string::npos) << out;
  out = runBinary("run --headless --frames 60 --data-dir " + dir.path().string() + " --input " + bad.string(), &code);
  EXPECT_NE(code, 0) << out;
  EXPECT_NE(out.find("events[0].axes"), std::string::npos) << out;
  EXPECT_NE(out.find(bad.string()), std::string::npos) << out;
}

}  // namespace
