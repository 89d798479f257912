/*
 * Checks what a reader gets back from PrefsStore: defaults, strict types, exact values after a
 * reopening, and no commit for a value that has not changed. The basic semantics run against a
 * store in memory and one in a file, so the two cannot drift apart; the tests of persistence close
 * one store and read through a second. A raw SQLite connection watches the file from outside where
 * the store's own answers would prove nothing. The last tests cover the choice of data directory
 * from flag and environment, and the process-wide current store, which is put back in memory at
 * the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "PrefsTestSupport.h"
#include "TempDir.h"
#include "platform/core/Error.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using testing_support::RawDb;
using testing_support::TempDir;
using tl::PrefsStore;

// The factory receives the test's directory so that a store in a file has somewhere to live; the
// one in memory ignores it.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PrefsStore>(const TempDir&)> make;
};

void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

// GoogleTest builds a new fixture for each test, so each starts with an empty directory. The
// directory outlives the store, which is local to the test body.
class PrefsSemantics : public ::testing::TestWithParam<StoreKind> {
 protected:
  TempDir dir;
};

TEST_P(PrefsSemantics, ReadsDefaultsTypesAndCase) {
  auto store = GetParam().make(dir);
  EXPECT_EQ(store->getInt("PlayerMoney", 7), 7) << "an absent key reads the reader's default";
  EXPECT_FLOAT_EQ(store->getFloat("FillImageUpgradeCountUnit", 0.25f), 0.25f);

  store->setInt("PlayerMoney", 120);
  EXPECT_EQ(store->getInt("PlayerMoney", 0), 120) << "a write is visible to the next read";
  EXPECT_EQ(store->getInt("playermoney", -1), -1) << "keys are case-sensitive";
  // The stored 120 is not converted to 120.0: a read of the other type behaves as if the key were
  // absent.
  EXPECT_FLOAT_EQ(store->getFloat("PlayerMoney", 3.5f), 3.5f) << "an int key read as float gives the default";

  store->setFloat("PlayerMoney", 0.5f);
  EXPECT_FLOAT_EQ(store->getFloat("PlayerMoney", 0), 0.5f) << "writing the other type replaces the value";
  EXPECT_EQ(store->getInt("PlayerMoney", 9), 9);

  // Entries come back in key order. "PubLvlPrefs3" is a prefix of "PubLvlPrefs30" and so sorts
  // first, and PlayerMoney counts once although it was written as both types, which makes three.
  store->setInt("PubLvlPrefs" + std::to_string(3), 2);
  store->setInt("PubLvlPrefs" + std::to_string(30), 5);
  auto entries = store->entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "PlayerMoney");
  EXPECT_EQ(entries[1].key, "PubLvlPrefs3");
  EXPECT_EQ(entries[2].key, "PubLvlPrefs30");
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsSemantics,
                         ::testing::Values(StoreKind{"InMemory", [](const TempDir&) { return std::make_unique<PrefsStore>(); }},
                                           StoreKind{"InFile", [](const TempDir& d) { return PrefsStore::openIn(d.path()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Picks values that a detour through rounded text or a careless binding would change: the integer
// limits, a fraction without an exact binary form, the smallest denormal, and the special floats.
TEST(PrefsStore, ValuesSurviveReopeningExactly) {
  TempDir dir;
  const float tiny = std::numeric_limits<float>::denorm_min();
  {
    // Neither folder exists yet; opening creates both levels.
    auto store = PrefsStore::openIn(dir.path() / "nested" / "data");
    store->setInt("min", std::numeric_limits<int32_t>::min());
    store->setInt("max", std::numeric_limits<int32_t>::max());
    store->setFloat("third", 1.0f / 3.0f);
    store->setFloat("negZero", -0.0f);
    store->setFloat("tiny", tiny);
    store->setFloat("huge", std::numeric_limits<float>::max());
    // SQLite turns a bound NaN into NULL, so storing it as an ordinary number would lose it.
    store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->setFloat("minusInf", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->unwrittenCount(), 0u);
    // The same key changes type before the store closes; after the reopening the float alone may
    // remain.
    store->setInt("changed", 1);
    store->setFloat("changed", 2.5f);
  }
  auto store = PrefsStore::openIn(dir.path() / "nested" / "data");
  EXPECT_EQ(store->getInt("min", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->getInt("max", 0), std::numeric_limits<int32_t>::max());
  // Compared exactly, since EXPECT_FLOAT_EQ would let a few units in the last place slip by.
  EXPECT_EQ(store->getFloat("third", 0), 1.0f / 3.0f);
  // Negative zero equals zero in a comparison, so the sign bit is examined instead.
  EXPECT_TRUE(std::signbit(store->getFloat("negZero", 1)));
  EXPECT_EQ(store->getFloat("tiny", 0), tiny);
  EXPECT_EQ(store->getFloat("huge", 0), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isnan(store->getFloat("nan", 0)));
  EXPECT_EQ(store->getFloat("minusInf", 0), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->getFloat("changed", 0), 2.5f);
  EXPECT_EQ(store->getInt("changed", -1), -1);
  EXPECT_EQ(store->file(), dir.path() / "nested" / "data" / tl::kPrefsFileName);
}

TEST(PrefsStore, FileIsInWalModeAndUnchangedWritesCommitNothing) {
  TempDir dir;
  auto store = PrefsStore::openIn(dir.path());
  store->setInt("level", 3);
  store->setFloat("fill", 0.5f);

  RawDb watcher(*store->file());
  EXPECT_EQ(watcher.scalar("PRAGMA journal_mode"), "wal");
  // data_version moves when another connection commits to the file.
  std::string before = watcher.scalar("PRAGMA data_version");
  // A game may write the same values in every frame; these 100 calls must add no commit.
  for (int frame = 0; frame < 50; ++frame) {
    store->setInt("level", 3);
    store->setFloat("fill", 0.5f);
  }
  EXPECT_EQ(watcher.scalar("PRAGMA data_version"), before) << "rewriting stored values must not touch the file";
  store->setFloat("fill", 0.75f);
  EXPECT_NE(watcher.scalar("PRAGMA data_version"), before) << "a changed value is committed at once";
  // 0.75 has an exact binary form, so its text in the database is predictable.
  EXPECT_EQ(watcher.scalar("SELECT value FROM prefs WHERE key = 'fill'"), "0.75");
}

// A regular file stands where the folder should be, so no directory can be created there, and the
// error must name the path.
TEST(PrefsStore, AnUnusableDataDirectoryIsAClearError) {
  TempDir dir;
  testing_support::writeBytes(dir / "plainfile", "x");
  try {
    PrefsStore::openIn(dir / "plainfile");
    FAIL() << "opening a store inside a file must fail";
  } catch (const tl::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("plainfile"), std::string::npos) << e.what();
  }
}

// Restores an environment variable at the end of the scope.
class EnvOverride {
 public:
  // The name is kept as a pointer and must outlive the object; the callers pass literals.
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because changing the environment may invalidate the pointer
    // from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // An empty optional means the variable was not set, which is restored as unset and not as an
  // empty string.
  ~EnvOverride() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, CommandLineThenXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> flag;
    std::string expected;  // "" means an error
  };
  // The flag wins, then an absolute XDG_DATA_HOME, then HOME. A relative XDG path is skipped, so
  // "relative/xdg" with home "/home/p" gives "/home/p/.local/share/turfline". A flag that is
  // present but empty is an error and does not fall through to the environment.
  const Case cases[] = {
      {"/xdg", "/home/p", std::string("/given"), "/given"},
      {"/xdg", "/home/p", std::nullopt, "/xdg/turfline"},
      {"relative/xdg", "/home/p", std::nullopt, "/home/p/.local/share/turfline"},
      {nullptr, "/home/p", std::nullopt, "/home/p/.local/share/turfline"},
      {nullptr, nullptr, std::nullopt, ""},
      {"/xdg", "/home/p", std::string(""), ""},
  };
  for (const auto& c : cases) {
    // Both overrides end with the loop body, so no case sees the variables of the one before.
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    SCOPED_TRACE(std::string("xdg=") + (c.xdg ? c.xdg : "-") + " home=" + (c.home ? c.home : "-"));
    if (c.expected.empty()) {
      EXPECT_THROW(tl::resolveDataDir(c.flag), tl::EngineError);
    } else {
      EXPECT_EQ(tl::resolveDataDir(c.flag), std::filesystem::path(c.expected));
    }
  }
}

// Switching the current store replaces it whole: "scratch" does not follow into the file, and
// LevelReached does not follow back into memory.
TEST(CurrentPrefs, InMemoryUntilOpenedInADataDirectory) {
  TempDir dir;
  tl::useInMemoryPrefs().setInt("scratch", 1);
  EXPECT_FALSE(tl::prefs().file());
  {
    auto seeded = PrefsStore::openIn(dir.path());
    seeded->setInt("LevelReached", 4);
  }
  tl::openPrefs(dir.path());
  EXPECT_EQ(tl::prefs().getInt("LevelReached", 0), 4);
  EXPECT_EQ(tl::prefs().getInt("scratch", 0), 0);
  // Also lets go of the file before the temporary directory is removed.
  tl::useInMemoryPrefs();
  EXPECT_EQ(tl::prefs().getInt("LevelReached", 0), 0);
}

}  // namespace
