// A game recorded from its input calls replays headless to the same end state, however uneven
// its frames were and whatever the local clock read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "game/HeadlessRunner.h"
#include "game/RunDump.h"
#include "game/autoplay/Autoplayer.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/Recording.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace {

using testing_support::TempDir;

// A missing or empty file makes the parser throw, so a recording that was never written fails the
// test here.
nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// The game is played live inside the inner block, then replayed by the headless runner from the
// file alone. Comparing the two dumps covers the whole end state at once.
TEST(Recording, ARecordedGameReplaysToTheSameDump) {
  TempDir dir;
  const auto recording = dir / "game.json";
  // Declared outside the block because the live engine is gone by the time the replay is compared
  // with it.
  nlohmann::json played;
  {
    // Play and replay use separate directories, so saved progress can reach the replay only
    // through the recording.
    tl::openPrefs((dir / "play").string());
    tl::prefs().setInt("CurrentScene", 1);  // saved progress the replay must start from as well
    // The seed is given to the engine here and to the recorder below. The two must agree, because
    // the replay starts from the recorded one.
    tl::Engine engine(tl::EngineConfig{7, true});
    game::setUpEngine(engine);
    // The recorder has to exist before the screen size is set and the scene is loaded, and after
    // the saved progress is written, so that it captures the state the game starts from.
    tl::InputRecorder recorder(engine, 7, -1);
    tl::Input& input = tl::Input::of(engine);
    input.setScreenSize({1280, 720});
    engine.loadScene(0);
    // Uneven frames, as a window gives them, with walking, a drag and a key between them.
    for (int f = 0; f < 240; ++f) {
      // This vector has length 1 (0.36 + 0.64), so the stick is at its rim, pointing mostly
      // forward.
      if (f == 70) input.setStick(tl::Vec2(0.6f, 0.8f));
      if (f == 130) input.setStick(std::nullopt);
      if (f == 140) input.pointerDown({600, 200});
      if (f == 141) {
        input.pointerMove({650, 260});
        input.pointerMove({700, 320});
      }
      if (f == 180) input.pointerUp();
      if (f == 190) input.keyDown("Space");
      // A resize in mid-game. The recording's top-level screen must remain the first size, which
      // is checked below.
      if (f == 200) input.setScreenSize({1024, 600});
      // (f * 7) % 5 runs through 0, 2, 4, 1, 3, so frames last from about 16.7 to 32.7 ms and
      // neighbouring frames differ.
      const float frame = 1.0f / 60.0f + 0.004f * static_cast<float>((f * 7) % 5);
      // Must come after this frame's input calls and before the step, with the same duration the
      // step gets; otherwise input would be filed under the wrong frame or the replay would run on
      // other times.
      recorder.beforeStep(frame);
      engine.step(frame);
    }
    recorder.write(recording);
    tl::prefs().flush();
    // The dump reads the live engine and the open preferences, so it has to be built before the
    // block ends.
    played = game::buildRunDump(engine, game::summarize(engine), tl::prefs());
  }
  const nlohmann::json doc = readJson(recording);
  EXPECT_EQ(doc["replay"]["frameTimes"].size(), 240u);
  EXPECT_EQ(doc["replay"]["seed"], 7);
  EXPECT_EQ(doc["screen"], nlohmann::json::parse("[1280.0, 720.0]"));
  int moves = 0;
  // Events of other kinds have no pointer field; value then gives the default, which counts as 0.
  for (const auto& e : doc["events"]) moves += e.value("pointer", "") == "move";
  EXPECT_EQ(moves, 1) << "two moves in one frame are recorded as the last one";

  // No frame count is set, so the 240 frames expected below can only come from the recording.
  game::RunOptions options;
  options.dataDir = (dir / "replay").string();
  options.inputScript = recording.string();
  options.dumpFile = (dir / "replay.json").string();
  game::RunSummary s = game::runHeadless(options);
  EXPECT_EQ(s.frames, 240) << "a recording runs as long as it was played";
  const nlohmann::json replayed = readJson(dir / "replay.json");
  EXPECT_EQ(replayed, played);
  // The leader walked, so the same dump means the same walk.
  bool leaderMoved = false;
  // Two dumps of a leader that stood still would also be equal. Asking for more than 1 unit along
  // z proves the recorded stick had an effect, and a dump without a Leader fails too.
  for (const auto& o : replayed["scene"]["objects"])
    if (o["path"] == "Leader") leaderMoved = o["position"][2].get<double>() > 1;
  EXPECT_TRUE(leaderMoved);
  // Equal dumps could both lack analytics, which would leave the clock untested.
  EXPECT_FALSE(replayed["analytics"].empty());
  EXPECT_EQ(replayed["analytics"][0]["time"], played["analytics"][0]["time"]) << "the clock's readings are replayed";
}

// The flag is written only when it is true, and a recording without it must read back as false.
TEST(Recording, AGameThatOpenedWithTheStartMenuReplaysWithIt) {
  for (bool shown : {false, true}) {
    // Switches the shared preferences to memory, so this test depends on no directory opened by an
    // earlier one.
    tl::useInMemoryPrefs();
    tl::Engine engine;
    tl::InputRecorder recorder(engine, 3, 1);
    recorder.setStartMenu(shown);
    // Records one frame without stepping the engine; the document is all that is tested.
    recorder.beforeStep(1.0f / 60.0f);
    const nlohmann::json doc = recorder.toJson();
    EXPECT_EQ(doc["replay"].contains("startMenu"), shown);
    const tl::InputScript script = tl::InputScript::parse(doc, "recording");
    // Fatal, because the next line dereferences the replay section.
    ASSERT_TRUE(script.replay());
    EXPECT_EQ(script.replay()->startMenu, shown);
  }
}

// The autoplayer steers from inside the frame's input sample; its recorded stick replays on the
// same frames, so the replay ends where the autoplayed game did.
TEST(Recording, AnAutoplayedGameReplaysToTheSameDump) {
  TempDir dir;
  const auto recording = dir / "autoplay.json";
  nlohmann::json played;
  {
    tl::openPrefs((dir / "play").string());
    tl::Engine engine(tl::EngineConfig{11, true});
    game::setUpEngine(engine);
    tl::InputRecorder recorder(engine, 11, 1);
    auto player = game::autoplay::Autoplayer::attach(engine);
    engine.loadScene(1);
    for (int f = 0; f < 900; ++f) {
      // No input call precedes this one. The steering happens during the step that follows, so the
      // recorder must catch it there and still file it under this frame.
      recorder.beforeStep(1.0f / 60.0f);
      engine.step(1.0f / 60.0f);
    }
    recorder.write(recording);
    tl::prefs().flush();
    played = game::buildRunDump(engine, game::summarize(engine), tl::prefs());
  }
  int sticks = 0;
  const nlohmann::json doc = readJson(recording);
  for (const auto& e : doc["events"]) sticks += e.contains("axes");
  // Without steering the two dumps could match trivially, so several stick changes must be in the
  // file first.
  ASSERT_GT(sticks, 3) << "the autoplayer steered";

  // The options mention no autoplayer: the recorded stick alone must lead the replay to the same
  // end.
  game::RunOptions options;
  options.dataDir = (dir / "replay").string();
  options.inputScript = recording.string();
  options.dumpFile = (dir / "replay.json").string();
  game::runHeadless(options);
  EXPECT_EQ(readJson(dir / "replay.json"), played);
}

// A drag that leaves the window is recorded at the screen's edge, as the game used it, and the
// recording replays.
TEST(Recording, ADragOffTheWindowIsRecordedOnTheScreen) {
  TempDir dir;
  const auto recording = dir / "drag.json";
  {
    tl::Engine engine(tl::EngineConfig{3, true});
    game::setUpEngine(engine);
    tl::InputRecorder recorder(engine, 3, -1);
    tl::Input& input = tl::Input::of(engine);
    input.setScreenSize({1280, 720});
    engine.loadScene(0);
    for (int f = 0; f < 20; ++f) {
      if (f == 5) input.pointerDown({600, 300});
      // Left of and below a 1280 by 720 screen: each coordinate is clamped by itself, giving (0,
      // 720). The move two frames later, (1500, -3), gives (1280, 0).
      if (f == 8) input.pointerMove({-40, 900});
      if (f == 10) input.pointerMove({1500, -3});
      if (f == 14) {
        EXPECT_EQ(input.pointerPosition(), tl::Vec2(1280, 0)) << "what the game uses";
        input.pointerUp();
      }
      recorder.beforeStep(1.0f / 60.0f);
      engine.step(1.0f / 60.0f);
    }
    recorder.write(recording);
  }
  std::vector<nlohmann::json> moves;
  const nlohmann::json doc = readJson(recording);
  for (const auto& e : doc["events"])
    if (e.value("pointer", "") == "move") moves.push_back(e["position"]);
  // Fatal, since the two elements are indexed next. The press and the release are other kinds of
  // event and are not counted.
  ASSERT_EQ(moves.size(), 2u) << doc["events"].dump();
  EXPECT_EQ(moves[0], nlohmann::json::parse("[0.0, 720.0]"));
  EXPECT_EQ(moves[1], nlohmann::json::parse("[1280.0, 0.0]"));
  // The script reader refuses positions off the screen, so an unclamped drag would make a
  // recording that cannot be loaded.
  EXPECT_NO_THROW(tl::InputScript::load(recording.string())) << "the replay takes its own recording";
}

// A recording brings the saved state it began with; replaying it must never write that into a
// save it was not given empty.
namespace replay_dirs {

using testing_support::turfline;

// Level 1 for 30 frames, beginning with saved money the player's own save does not hold.
std::string recording() {
  // Joins 30 equal frame times with commas. The first gets no separator, as a leading comma would
  // break the JSON.
  std::string frames;
  for (int i = 0; i < 30; ++i) frames += std::string(i ? ", " : "") + "0.0166667";
  return R"({"replay": {"seed": 3, "level": 1, "frameTimes": [)" + frames +
         R"(], "prefs": {"PlayerMoney": {"type": "int", "value": 777}}}, "events": []})";
}

TEST(ReplayDataDir, WithoutADataDirTheReplayRunsOnAPrivateOneAndThePlayersSaveIsUntouched) {
  TempDir dir;
  const auto rec = dir.write("game.json", recording());
  // Stands in for the user's data home. The game's default save is the turfline folder below it,
  // which is filled with 5 first so that any write to it would show.
  const std::string home = (dir / "xdg").string();
  ASSERT_EQ(turfline("prefs set PlayerMoney int 5 --data-dir " + home + "/turfline").code, 0);
  const std::string before = turfline("prefs list --data-dir " + home + "/turfline").out;

  // Goes through the shell because the environment variable has to be set for this one command. No
  // --data-dir is given, which is the case under test.
  auto r = testing_support::shell("XDG_DATA_HOME=" + home + " " + TURFLINE_BINARY + " run --headless --input " +
                                  rec.string() + " --dump " + (dir / "out.json").string());
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string said = "replaying on a private data directory, ";
  const size_t at = r.out.find(said);
  ASSERT_NE(at, std::string::npos) << r.out;
  // Cuts out the path between the announcement and the next comma. The announcement is 39
  // characters long, so if it began at 0 and the next comma were at 50, the path would be the 11
  // characters from 39. A path that itself held a comma would be cut short.
  const std::string privateDir = r.out.substr(at + said.size(), r.out.find(',', at + said.size()) - at - said.size());
  EXPECT_FALSE(std::filesystem::exists(privateDir)) << "removed at the end: " << privateDir;
  EXPECT_EQ(turfline("prefs list --data-dir " + home + "/turfline").out, before);
  // 777 comes from the recording; 5 would mean the replay had read the player's save.
  EXPECT_EQ(readJson(dir / "out.json")["prefs"]["PlayerMoney"]["value"], 777) << "the recording's own saved state";
}

TEST(ReplayDataDir, ANonEmptyDataDirIsRefusedAndAnEmptyOneIsUsed) {
  TempDir dir;
  const auto rec = dir.write("game.json", recording());
  const std::string save = (dir / "save").string();
  ASSERT_EQ(turfline("prefs set PlayerMoney int 5 --data-dir " + save).code, 0);
  const std::string before = turfline("prefs list --data-dir " + save).out;
  // The refusal must come before anything is written: the listing taken above is compared again
  // afterwards.
  auto refused = turfline("run --headless --input " + rec.string() + " --data-dir " + save);
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_NE(refused.out.find("--data-dir " + save + ": a recording replays only into an empty data directory"),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(turfline("prefs list --data-dir " + save).out, before);

  // The test only names this directory and puts nothing in it, so it counts as empty.
  const std::string fresh = (dir / "fresh").string();
  auto r = turfline("run --headless --input " + rec.string() + " --data-dir " + fresh);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("private"), std::string::npos) << r.out;
  // A directory the user chose is kept after the run, unlike the private one, and holds the state
  // the recording began with.
  EXPECT_NE(turfline("prefs get PlayerMoney --data-dir " + fresh).out.find("int 777"), std::string::npos);
}

}  // namespace replay_dirs
}  // namespace
