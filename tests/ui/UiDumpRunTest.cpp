// The `ui` part of a headless run's dump, at a window size set by the input script.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"

using testing_support::TempDir;

namespace {

TEST(UiDumpRun, ListsEveryShownElementWithItsPixelRectangleAtTheScriptsWindowSize) {
  TempDir dir;
  // The run starts in portrait and the window turns to landscape half a second in.
  const std::string script = dir.write("turn.json", R"({"screen": [1080, 1920], "events": [
      {"frame": 30, "screen": [1280, 720]}]})");
  const auto dump = dir / "dump.json";
  const auto run = testing_support::turfline("run --headless --frames 90 --data-dir '" + (dir / "data").string() +
                                             "' --input '" + script + "' --dump '" + dump.string() + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  std::ifstream in(dump);
  const nlohmann::json ui = nlohmann::json::parse(in)["ui"];
  ASSERT_TRUE(ui.is_array());

  const nlohmann::json* restart = nullptr;
  const nlohmann::json* levelLabel = nullptr;
  for (const auto& e : ui) {
    ASSERT_TRUE(e["path"].is_string()) << e.dump();
    ASSERT_EQ(e["rect"].size(), 4u) << e.dump();
    EXPECT_EQ(e.contains("text"), e["kind"] == "Label") << e.dump();
    if (e["path"] == "UI/HUD/RestartButton") restart = &e;
    if (e["path"] == "UI/HUD/LevelLabel") levelLabel = &e;
  }
  ASSERT_TRUE(restart && levelLabel) << ui.dump(1);
  EXPECT_TRUE((*restart)["button"].get<bool>());
  EXPECT_EQ((*levelLabel)["text"], "LEVEL 1");
  // The restart button keeps to the top-right corner of the 1280 x 720 window.
  const auto& r = (*restart)["rect"];
  const float right = r[0].get<float>() + r[2].get<float>(), top = r[1].get<float>() + r[3].get<float>();
  EXPECT_GT(r[0].get<float>(), 1280 / 2);
  EXPECT_LE(right, 1280.5f);
  EXPECT_GT(r[1].get<float>(), 720 / 2);
  EXPECT_LE(top, 720.5f);
  EXPECT_GT(right, 1280 - 100) << "pinned near the right edge";
  EXPECT_GT(top, 720 - 100) << "pinned near the top edge";
}

}  // namespace
