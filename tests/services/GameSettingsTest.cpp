// The settings file: defaults, round trips, damaged files falling back per value, and the
// settings and prefs-reset commands of the turfline binary.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunBinary.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "services/GameSettings.h"

namespace {

using services::GameSettings;
using testing_support::TempDir;

// A file that cannot be opened gives an empty string and no error, so a missing file shows up only
// in the comparison that follows.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameSettings, SetValuesAreNormalisedWrittenAndReadBack) {
  TempDir dir;
  {
    GameSettings s = GameSettings::openIn(dir.path());
    EXPECT_EQ(s.number("audio.master"), 100);
    EXPECT_FALSE(s.on("audio.mute"));
    EXPECT_EQ(s.text("display.frameCap"), "60");
    const uint64_t before = s.revision();
    EXPECT_TRUE(s.set("audio.master", "35"));
    // The words are written in mixed case to show the normalising: ON reads back as true and None
    // as none, while the key name Up keeps its capital.
    EXPECT_TRUE(s.set("audio.mute", "ON"));
    EXPECT_TRUE(s.set("display.frameCap", "None"));
    EXPECT_TRUE(s.set("keys.up", "Up"));
    // The revision only has to grow; the test does not fix how much each change adds.
    EXPECT_GT(s.revision(), before);
    EXPECT_TRUE(s.problems().empty());
  }
  // The first object went out of scope with its block, so the values read here can only have come
  // from the file.
  GameSettings again = GameSettings::openIn(dir.path());
  EXPECT_EQ(again.number("audio.master"), 35);
  EXPECT_TRUE(again.on("audio.mute"));
  EXPECT_EQ(again.text("display.frameCap"), "none");
  EXPECT_EQ(again.text("keys.up"), "Up");
  // The raw file is parsed as well, because it must hold a real number and a real boolean, nested
  // under the part of the name before the dot, and not the strings that were passed to set.
  auto doc = nlohmann::json::parse(readFile(dir / "settings.json"));
  EXPECT_EQ(doc["audio"]["master"], 35);
  EXPECT_EQ(doc["audio"]["mute"], true);
}

TEST(GameSettings, RefusedValuesChangeNothing) {
  TempDir dir;
  GameSettings s = GameSettings::openIn(dir.path());
  struct Case {
    std::string name, value, mentions;
  };
  // Each row is an option, a value it must refuse and a fragment its message must contain. The
  // values 101 and -1 lie just outside the range 0 to 100, and the last row names an option that
  // does not exist.
  const Case cases[] = {{"audio.master", "101", "0 to 100"},     {"audio.master", "-1", "0 to 100"},
                        {"audio.music", "50%", "whole number"},   {"audio.mute", "maybe", "on or off"},
                        {"display.frameCap", "90", "30, 60, 120, none"}, {"display.shadows", "soft", "off, hard, all"},
                        {"keys.up", "", "key name"},              {"pad.attack", "z", "one of"},
                        {"accessibility.textSize", "50", "75 to 200"},   {"video.gamma", "1", "unknown option"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(s.set(c.name, c.value, &error)) << c.name << " " << c.value;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << " said: " << error;
  }
  EXPECT_EQ(s.number("audio.master"), 100);
  EXPECT_EQ(s.text("display.shadows"), "all");
  // Neither opening the settings nor a refused change creates the file; it would appear only after
  // a change that was accepted.
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
}

TEST(GameSettings, ADamagedFileIsReportedMovedAsideAndEveryOptionDefaults) {
  TempDir dir;
  // The text breaks off after a complete master value of 20. That value is not rescued: a file
  // that does not parse gives 100, the default, like an absent one.
  dir.write("settings.json", "{\"audio\": {\"master\": 20,");
  // Capturing has to start before the file is opened, since the warning is logged while openIn
  // reads it.
  tl::log::startCapture();
  GameSettings s = GameSettings::openIn(dir.path());
  tl::log::stopCapture();
  EXPECT_EQ(s.number("audio.master"), 100);
  ASSERT_EQ(s.problems().size(), 1u);
  EXPECT_NE(s.problems()[0].find("not valid JSON"), std::string::npos) << s.problems()[0];
  EXPECT_TRUE(tl::log::capturedContains("settings.json", tl::LogLevel::Warning));
  // Nothing of the player's is lost: the damaged text is kept beside the fresh file.
  ASSERT_TRUE(s.movedAside());
  EXPECT_EQ(readFile(*s.movedAside()), "{\"audio\": {\"master\": 20,");
  // A change after the damage must produce a readable file again, which the second openIn proves
  // by finding 40.
  EXPECT_TRUE(s.set("audio.music", "40"));
  EXPECT_EQ(GameSettings::openIn(dir.path()).number("audio.music"), 40);
}

TEST(GameSettings, BadValuesFallBackOneByOneAndTheGoodOnesHold) {
  TempDir dir;
  // Six entries are wrong, each in its own way: master is out of range, music is text, mute is a
  // number and not a boolean, down is a number, controls is a list where a group belongs, and
  // sparkles is no known option.
  dir.write("settings.json", R"({
    "audio": {"master": 250, "effects": 30, "music": "loud", "mute": 1},
    "display": {"frameCap": 120, "shadows": "hard", "vsync": true},
    "keys": {"up": "Up", "down": 7},
    "controls": [1, 2],
    "accessibility": {"textSize": 150, "sparkles": true}
  })");
  tl::log::startCapture();
  GameSettings s = GameSettings::openIn(dir.path());
  tl::log::stopCapture();
  // Kept.
  EXPECT_EQ(s.number("audio.effects"), 30);
  // The file gives the cap as the number 120, yet it is accepted and read back as text, because
  // the option is a choice that also includes the word none.
  EXPECT_EQ(s.text("display.frameCap"), "120");
  EXPECT_EQ(s.text("display.shadows"), "hard");
  EXPECT_TRUE(s.on("display.vsync"));
  EXPECT_EQ(s.text("keys.up"), "Up");
  EXPECT_EQ(s.number("accessibility.textSize"), 150);
  // Back at their defaults, each reported by name.
  EXPECT_EQ(s.number("audio.master"), 100);
  EXPECT_EQ(s.number("audio.music"), 100);
  EXPECT_FALSE(s.on("audio.mute"));
  EXPECT_EQ(s.text("keys.down"), "S");
  for (const char* name : {"audio.master", "audio.music", "audio.mute", "keys.down", "controls", "accessibility.sparkles"}) {
    bool named = false;
    // The colon ends the match at the full name, so a report on some option inside controls cannot
    // pass for the report on controls itself.
    for (const std::string& p : s.problems()) named = named || p.find(std::string(name) + ":") != std::string::npos;
    EXPECT_TRUE(named) << name << " is not reported";
  }
  // With the six names found above, an exact count also shows that the good values caused no
  // report.
  EXPECT_EQ(s.problems().size(), 6u);
  // A file that parses stays where it is, even with bad values in it; only unreadable JSON is
  // moved aside.
  EXPECT_FALSE(s.movedAside());
}

TEST(GameSettings, TheProcessWideSettingsAreDefaultsUntilAFileIsOpened) {
  TempDir dir;
  // These settings are shared by the whole process, so the test first clears whatever an earlier
  // one may have left.
  services::useDefaultSettings();
  EXPECT_FALSE(services::settings().file());
  const uint64_t before = services::settings().revision();
  dir.write("settings.json", R"({"audio": {"master": 10}})");
  services::openSettings(dir.path());
  EXPECT_EQ(services::settings().number("audio.master"), 10);
  // The revision must rise across the opening of a file too, so that code comparing revisions
  // notices the new values.
  EXPECT_GT(services::settings().revision(), before);
  // Puts the defaults back, otherwise later tests in this process would start with a master volume
  // of 10.
  services::useDefaultSettings();
  EXPECT_EQ(services::settings().number("audio.master"), 100);
}

// --- the turfline binary

using testing_support::CommandResult;
using testing_support::turfline;

// The leading space lets the flag be appended straight to a command, and the quotes keep a path
// with spaces as one argument.
std::string configFlag(const TempDir& d) { return " --config-dir '" + d.path().string() + "'"; }

TEST(SettingsCommand, SetGetAndListGoThroughTheSettingsFile) {
  TempDir dir;
  CommandResult r = turfline("settings set audio.effects 45" + configFlag(dir));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "audio.effects 45\n");
  // Here the flag stands between the command and its verb, where the other calls put it last; both
  // places must work.
  r = turfline("settings" + configFlag(dir) + " get audio.effects");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "45\n");
  r = turfline("settings list" + configFlag(dir));
  EXPECT_EQ(r.code, 0);
  // Searching for both lines as one string also checks their order: effects follows master
  // directly, with the changed value beside the default.
  EXPECT_NE(r.out.find("audio.master 100\naudio.effects 45\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pad.pause start\n"), std::string::npos) << r.out;
  EXPECT_EQ(GameSettings::openIn(dir.path()).number("audio.effects"), 45);
}

TEST(SettingsCommand, RefusedRequestsExitTwoAndLeaveTheFileAlone) {
  TempDir dir;
  // An accepted change first makes sure that there is a file whose text can be compared after the
  // refusals.
  ASSERT_EQ(turfline("settings set audio.music 70" + configFlag(dir)).code, 0);
  const std::string before = readFile(dir / "settings.json");
  struct Case {
    std::string args, mentions;
  };
  const Case cases[] = {{"settings set audio.music 170", "0 to 100"},
                        {"settings set audio.volume 1", "unknown option"},
                        {"settings set audio.music", "usage"},
                        {"settings remove audio.music", "usage"}};
  for (const Case& c : cases) {
    CommandResult r = turfline(c.args + configFlag(dir));
    EXPECT_EQ(r.code, 2) << c.args << " said: " << r.out;
    EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << " said: " << r.out;
  }
  // Reading an unknown option exits with 1, unlike the refused changes and wrong usage above,
  // which exit with 2.
  CommandResult r = turfline("settings get audio.volume" + configFlag(dir));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(readFile(dir / "settings.json"), before);
}

TEST(SettingsCommand, TheDefaultPlaceIsUnderXdgConfigHome) {
  TempDir home;
  // The variable is set for the child process alone, so the test's own environment stays as it
  // was. The binary adds its own turfline directory beneath it.
  CommandResult r = testing_support::shell("env XDG_CONFIG_HOME='" + home.path().string() + "' " +
                                           std::string(TURFLINE_BINARY) + " settings set display.shadows off");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(GameSettings::openIn(home / "turfline").text("display.shadows"), "off");
}

TEST(SettingsCommand, ADamagedFileIsReportedAndTheGameStillRuns) {
  TempDir config, data;
  config.write("settings.json", "not json at all");
  CommandResult r = turfline("run --headless --level 1 --frames 5 --data-dir '" + data.path().string() + "'" +
                             configFlag(config));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("not valid JSON"), std::string::npos) << r.out;
}

TEST(PrefsCommand, ResetForgetsEverySavedValue) {
  TempDir dir;
  const std::string flag = " --data-dir '" + dir.path().string() + "'";
  ASSERT_EQ(turfline("prefs set CurrentScene int 4" + flag).code, 0);
  ASSERT_EQ(turfline("prefs set UnitCount int 9" + flag).code, 0);
  CommandResult r = turfline("prefs reset" + flag);
  ASSERT_EQ(r.code, 0) << r.out;
  // The message counts the entries removed, here the two set just before.
  EXPECT_NE(r.out.find("2 saved value(s) removed"), std::string::npos) << r.out;
  EXPECT_EQ(turfline("prefs list" + flag).out, "");
  EXPECT_TRUE(tl::PrefsStore::openIn(dir.path())->entries().empty());
}

TEST(PrefsStore, ClearEmptiesMemoryAndFileAndWritesGoOn) {
  TempDir dir;
  {
    auto store = tl::PrefsStore::openIn(dir.path());
    store->setInt("UnitLvl", 3);
    store->setFloat("FillImageUpgradeUnitLvl", 0.5f);
    ASSERT_TRUE(store->clear());
    // The fallback of -1 differs from the stored 3, so getting it back means that the entry is
    // gone.
    EXPECT_EQ(store->getInt("UnitLvl", -1), -1);
    store->setInt("UnitLvl", 1);
  }
  auto reopened = tl::PrefsStore::openIn(dir.path());
  // One entry, and not two, shows that the clear reached the file: the fill value did not return,
  // and UnitLvl holds the 1 written afterwards.
  ASSERT_EQ(reopened->entries().size(), 1u);
  EXPECT_EQ(reopened->getInt("UnitLvl", -1), 1);
}

}  // namespace
