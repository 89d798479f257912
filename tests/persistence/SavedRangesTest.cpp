// Saved values from elsewhere (another build, `prefs set`): every value read back is brought into
// its key's range with one warning naming the key, and a level still starts and is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "RunBinary.h"
#include "TempDir.h"
#include "framework/SavedState.h"
#include "persistence/SavedRanges.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace {

using testing_support::TempDir;

constexpr int kInts[] = {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()};
const float kFloats[] = {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};

// The key a row is stored under: per-instance rows with the id 0.
std::string keyOf(const keys::SavedRange& r) { return std::string(r.name) + (r.perInstance ? "0" : ""); }

size_t warningsNaming(const std::string& key) {
  size_t n = 0;
  for (const auto& line : tl::log::captured())
    n += line.level == tl::LogLevel::Warning && line.text.find("saved value '" + key + "'") != std::string::npos;
  return n;
}

TEST(SavedRanges, EveryReadBackKeyIsBroughtIntoItsRangeWithOneWarningNamingIt) {
  tl::log::startCapture();
  for (const keys::SavedRange& r : keys::savedRanges()) {
    const std::string key = keyOf(r);
    SCOPED_TRACE(key);
    const size_t cases = r.isFloat ? std::size(kFloats) : std::size(kInts);
    for (size_t i = 0; i < cases; ++i) {
      tl::statics::resetAll();
      tl::log::clearCaptured();
      game::MemorySavedState store;
      double read = 0;
      bool outside = false;
      for (int twice = 0; twice < 2; ++twice) {
        if (r.isFloat) {
          store.setFloat(key, kFloats[i]);
          const float v = store.readFloat(key, 0.5f);
          read = v;
          outside = std::isnan(kFloats[i]) || kFloats[i] < r.min || kFloats[i] > r.max;
          if (std::isnan(kFloats[i])) {
            EXPECT_EQ(v, std::clamp(0.5f, static_cast<float>(r.min), static_cast<float>(r.max)));
          }
        } else {
          store.setInt(key, kInts[i]);
          read = store.readInt(key, 0);
          outside = kInts[i] < r.min || kInts[i] > r.max;
          if (!outside) {
            EXPECT_EQ(read, kInts[i]);
          }
        }
        EXPECT_GE(read, r.min) << i;
        EXPECT_LE(read, r.max) << i;
      }
      EXPECT_EQ(warningsNaming(key), outside ? 1u : 0u) << "value " << i << ", read twice";
    }
  }
  tl::log::stopCapture();
  tl::statics::resetAll();
}

TEST(SavedRanges, KeysWithoutARowAndValuesInRangeReadAsStored) {
  tl::log::startCapture();
  tl::statics::resetAll();
  game::MemorySavedState store;
  store.setInt("PubLvlPrefs3", std::numeric_limits<int>::min());  // written, never read back
  store.setInt("OpenedFirstTimeX", 7);                             // not an instance of the prefix
  store.setInt("UnitCount", 12);
  EXPECT_EQ(store.readInt("PubLvlPrefs3", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(store.readInt("OpenedFirstTimeX", 0), 7);
  EXPECT_EQ(store.readInt("UnitCount", 5), 12);
  EXPECT_EQ(store.readInt("OpenedFirstTime-4", 9), 1) << "a negative id is an instance too";
  EXPECT_EQ(tl::log::captured().size(), 1u);
  tl::log::stopCapture();
  tl::statics::resetAll();
}

// docs/saved-state.md has one row per read-back key with the range the code uses.
TEST(SavedRanges, TheDocumentedTableIsTheCodesTable) {
  std::ifstream in(std::filesystem::path(TURFLINE_CONTENT_DIR) / ".." / "docs" / "saved-state.md");
  ASSERT_TRUE(in) << "docs/saved-state.md";
  std::map<std::string, std::string> documented;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    std::stringstream cells(line);
    std::string cell;
    std::vector<std::string> row;
    while (std::getline(cells, cell, '|')) {
      const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
      row.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    ASSERT_GE(row.size(), 5u) << line;
    documented[row[1]] = row[2] + " " + row[3] + " " + row[4];
  }
  std::map<std::string, std::string> code;
  for (const keys::SavedRange& r : keys::savedRanges()) {
    auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
    code["`" + std::string(r.name) + (r.perInstance ? "<id>" : "") + "`"] =
        std::string(r.isFloat ? "float" : "int") + " " + text(r.min) + " " + text(r.max);
  }
  EXPECT_EQ(documented, code);
}

// Every read-back key at INT_MIN, -1 and INT_MAX (floats NaN, +-inf, +-FLT_MAX) through a level
// start and a win: the autoplayer still wins level 1, and each key out of range is warned about.
TEST(SavedRanges, LevelOneIsWonWhateverTheSaveHolds) {
  for (size_t i = 0; i < std::size(kFloats); ++i) {
    const int intValue = kInts[i % std::size(kInts)];
    SCOPED_TRACE("ints " + std::to_string(intValue) + ", floats " + std::to_string(kFloats[i]));
    TempDir dir;
    {
      tl::PrefsStore& store = tl::openPrefs(dir.path());
      for (const keys::SavedRange& r : keys::savedRanges())
        for (int id = 0; id < (r.perInstance ? 4 : 1); ++id) {
          const std::string key = std::string(r.name) + (r.perInstance ? std::to_string(id) : "");
          if (r.isFloat) store.setFloat(key, kFloats[i]);
          else store.setInt(key, intValue);
        }
      ASSERT_TRUE(tl::closePrefs());
    }
    auto run = testing_support::turfline("run --headless --level 1 --autoplay --data-dir " + dir.path().string());
    EXPECT_EQ(run.code, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_NE(run.out.find("turfline: won at game time"), std::string::npos);
    EXPECT_EQ(run.out.find("runtime error"), std::string::npos) << "no sanitizer report";
    if (intValue < 0) {
      EXPECT_NE(run.out.find("saved value 'UnitCount' is " + std::to_string(intValue)), std::string::npos);
    }
    if (std::isnan(kFloats[i])) {
      EXPECT_NE(run.out.find("saved value 'FillImageUpgradeCountUnit' is nan"), std::string::npos) << run.out.substr(0, 3000);
    }
  }
}

// Crafted saves, each alone, that used to leave level 1 unwinnable or overflow on the way to
// its end.
TEST(SavedRanges, SavesThatOnceBrokeLevelOneAreWonAlone) {
  const struct {
    const char* key;
    int value;
  } cases[] = {
      {"UpgradeCountTime", -3},          {"UnitCount", 1000000},
      {"UnitCount", 24},                 // a squad on every position: no count upgrade is left
      {"amountOfDollarsPerOneUnitPrefs", 0}, {"amountOfDollarsPerOneUnitPrefs", -5},
      {"amountOfDollarsPerOneUnitPrefs", 200},  // not the price of rank 0
      {"TotalFinishedScenes", std::numeric_limits<int>::max()},
      {"UpgradeCountOfUnits", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    TempDir dir;
    tl::openPrefs(dir.path()).setInt(c.key, c.value);
    ASSERT_TRUE(tl::closePrefs());
    auto run = testing_support::turfline("run --headless --level 1 --autoplay --data-dir " + dir.path().string());
    EXPECT_EQ(run.code, 0) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    EXPECT_EQ(run.out.find("runtime error"), std::string::npos) << "no sanitizer report";
  }
}

}  // namespace
