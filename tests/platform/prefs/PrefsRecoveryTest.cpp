// A damaged file is moved aside (never replaced in place) and the game starts with an empty store;
// a busy or locked file is waited for and never moved.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PrefsTestSupport.h"
#include "TempDir.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using testing_support::RawDb;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;
using tl::PrefsStore;

// A closed store with enough keys to fill several pages.
void seedStore(const std::filesystem::path& dir) {
  // The store lives only in this function, so it is closed when the function returns and the
  // damage is applied to a file that nobody here holds open.
  auto store = PrefsStore::openIn(dir);
  for (int i = 0; i < 400; ++i) store->setInt("ChestGuns" + std::to_string(i), i);
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. A plain function pointer is enough because the lambdas capture nothing.
struct Damage {
  const char* name;
  void (*apply)(const std::filesystem::path& file);
};

// Two cases overwrite bytes in place and keep the rest of the file: 16 zero bytes over the start
// of SQLite's header, and 200 bytes at offset 4096 * 2 = 8192, past the first pages. The others
// build a new file.
const Damage kDamages[] = {
    {"NotADatabase", [](const std::filesystem::path& f) {
       // writeBytes does not truncate an existing file, so without the removal the old database
       // would still follow the 3000 bytes.
       std::filesystem::remove(f);
       writeBytes(f, std::string(3000, 'z'));
     }},
    {"HeaderOverwritten", [](const std::filesystem::path& f) { writeBytes(f, std::string(16, '\0')); }},
    {"TablePageOverwritten", [](const std::filesystem::path& f) { writeBytes(f, std::string(200, '\xff'), 4096 * 2); }},
    {"SomeOtherDatabase", [](const std::filesystem::path& f) {
       // Removed first so that RawDb creates a new database; in the seeded one the table prefs
       // already exists and CREATE TABLE would fail.
       std::filesystem::remove(f);
       RawDb other(f);
       other.exec("CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)");
     }},
    // Our columns, but no key: nothing could be written into it.
    {"PrefsTableWithoutTheKey", [](const std::filesystem::path& f) {
       std::filesystem::remove(f);
       RawDb other(f);
       other.exec("CREATE TABLE prefs(key TEXT, kind TEXT, value); INSERT INTO prefs VALUES('UnitLvl', 'int', 2)");
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class PrefsDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamagedFile, IsMovedAsideAndAnEmptyStoreStarts) {
  TempDir dir;
  seedStore(dir.path());
  const auto file = dir / tl::kPrefsFileName;
  GetParam().apply(file);
  // Read before opening, because openIn renames the file and puts a fresh one at this path.
  const std::string damagedBytes = readBytes(file);

  tl::log::startCapture();
  auto store = PrefsStore::openIn(dir.path());
  tl::log::stopCapture();

  ASSERT_TRUE(store->movedAside());
  // Copies the path, so it stays usable after the store is reset; the ASSERT above guards the
  // dereference.
  const auto moved = *store->movedAside();
  EXPECT_EQ(moved.parent_path(), dir.path());
  // rfind with position 0 can match only at the start, so a result of 0 means the name begins with
  // this prefix.
  EXPECT_EQ(moved.filename().string().rfind(std::string(tl::kPrefsFileName) + ".corrupt-", 0), 0u) << moved;
  EXPECT_TRUE(readBytes(moved) == damagedBytes) << "the damaged file is kept as it was";
  EXPECT_TRUE(tl::log::capturedContains(moved.string(), tl::LogLevel::Warning)) << "the warning says where it went";
  EXPECT_TRUE(store->entries().empty());

  store->setInt("LevelReached", 2);
  // Closes the first store so that the next opening has to read the value from the file.
  store.reset();
  auto reopened = PrefsStore::openIn(dir.path());
  EXPECT_FALSE(reopened->movedAside()) << "the fresh file is healthy";
  EXPECT_EQ(reopened->getInt("LevelReached", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsDamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsLockedFile, OpeningWaitsForAnotherProcessesLock) {
  TempDir dir;
  const auto file = dir / tl::kPrefsFileName;
  RawDb holder(file);
  holder.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID");
  // The row stays uncommitted under the exclusive lock, so the store can read 3 only if it waited
  // for the COMMIT.
  holder.exec("BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('RankIcon', 'int', 3)");
  // The main thread leaves holder alone until the join, so the connection is used by one thread at
  // a time. The 300 ms are well inside the opening's default wait.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.exec("COMMIT");
  });
  // EXPECT_NO_THROW and the late ASSERT let the test reach join even when opening fails;
  // destroying a thread that is still joinable would end the whole test program.
  std::unique_ptr<PrefsStore> store;
  EXPECT_NO_THROW(store = PrefsStore::openIn(dir.path()));
  release.join();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->movedAside()) << "a locked file is not damaged";
  EXPECT_EQ(store->getInt("RankIcon", 0), 3);
}

TEST(PrefsLockedFile, ALockHeldTooLongIsAnErrorAndTheFileIsNotMoved) {
  TempDir dir;
  const auto file = dir / tl::kPrefsFileName;
  RawDb holder(file);
  holder.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID");
  // The INSERT commits by itself before BEGIN EXCLUSIVE, while the DELETE stays pending. The
  // ROLLBACK below therefore brings the row back, and the last check reads 3.
  holder.exec("INSERT INTO prefs VALUES('RankIcon', 'int', 3); BEGIN EXCLUSIVE; DELETE FROM prefs");
  try {
    PrefsStore::openIn(dir.path(), /*busyWaitMs=*/20);
    FAIL() << "opening a file locked for longer than the wait must fail";
  } catch (const tl::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  // Lets go of the lock before the last opening, which uses the default wait and would otherwise
  // fail too.
  holder.exec("ROLLBACK");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files += entry.path().filename().string().find(".corrupt-") == std::string::npos ? 0 : 1;
  EXPECT_EQ(files, 0) << "a locked file is never moved aside";
  EXPECT_EQ(PrefsStore::openIn(dir.path())->getInt("RankIcon", 0), 3);
}

// Another process holding the lock does not freeze the game: the write gives up after its short
// wait, the value stays in memory, and a later frame writes it once the lock is free.
TEST(PrefsLockedFile, AWriteThatFindsTheLockHeldIsKeptAndRetriedOnLaterFrames) {
  TempDir dir;
  auto store = PrefsStore::openIn(dir.path());
  RawDb other(*store->file());
  // Takes SQLite's write lock after the store has opened, so it is the store's writes that are
  // refused here, not its opening.
  other.exec("BEGIN IMMEDIATE");
  tl::log::startCapture();
  const auto before = std::chrono::steady_clock::now();
  store->setInt("WeaponIcon", 5);
  store->setInt("RankIcon", 2);
  const auto waited = std::chrono::steady_clock::now() - before;
  tl::log::stopCapture();
  EXPECT_LT(waited, std::chrono::seconds(1)) << "not the opening's wait of 5 s per write";
  EXPECT_EQ(store->getInt("WeaponIcon", 0), 5);
  EXPECT_EQ(store->unwrittenCount(), 2u);
  // Calls retryUnwritten as a frame loop would, for two full retry intervals, so both values must
  // survive retries that fail.
  for (int frame = 0; frame < 2 * PrefsStore::kRetryFrames; ++frame) store->retryUnwritten();
  EXPECT_EQ(store->unwrittenCount(), 2u) << "still locked";

  other.exec("COMMIT");
  // The bound of kRetryFrames means the values must be written within one interval of the lock's
  // release.
  for (int frame = 0; frame < PrefsStore::kRetryFrames && store->unwrittenCount() > 0; ++frame) store->retryUnwritten();
  EXPECT_EQ(store->unwrittenCount(), 0u) << "written on a later frame";
  store.reset();
  auto reopened = PrefsStore::openIn(dir.path());
  EXPECT_EQ(reopened->getInt("WeaponIcon", 0), 5);
  EXPECT_EQ(reopened->getInt("RankIcon", 0), 2);
}

TEST(PrefsLockedFile, AWriteRefusedForTooLongIsKeptAndWrittenLater) {
  TempDir dir;
  auto store = PrefsStore::openIn(dir.path(), /*busyWaitMs=*/20);
  store->setInt("PlayerCountGunMoney", 1);
  auto other = std::make_unique<RawDb>(*store->file());
  other->exec("BEGIN IMMEDIATE");

  tl::log::startCapture();
  // Writes 2, 3 and 4 to the same key. Only the last one counts, so the value read is 4 and one
  // key, not three writes, is left unwritten.
  for (int frame = 0; frame < 3; ++frame) store->setInt("PlayerCountGunMoney", 2 + frame);
  tl::log::stopCapture();
  EXPECT_EQ(store->getInt("PlayerCountGunMoney", 0), 4) << "the game keeps reading its latest value";
  EXPECT_EQ(store->unwrittenCount(), 1u);
  int errors = 0;
  // The comparison adds 1 for an error line and 0 for any other.
  for (const auto& line : tl::log::captured()) errors += line.level == tl::LogLevel::Error;
  EXPECT_EQ(errors, 1) << "one line when writing starts failing, not one a frame";
  EXPECT_FALSE(store->flush());

  other->exec("COMMIT");
  other.reset();
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->unwrittenCount(), 0u);
  store.reset();
  EXPECT_EQ(PrefsStore::openIn(dir.path())->getInt("PlayerCountGunMoney", 0), 4);
}

}  // namespace
