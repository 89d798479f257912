// Saved state that cannot be written or read as it should: each fault is named for what it is,
// the file is kept, and a run or a tool that could not write says so in its exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "PrefsTestSupport.h"
#include "RunBinary.h"
#include "TempDir.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqlitePrefsFile.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;
using tl::PrefsStore;

// Single quotes make the path one shell word even when it holds spaces; the path itself must hold
// no single quote, which would end the word early.
std::string quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Looks at the direct children of the folder and adds one for each name that contains ".corrupt-"
// at any position, so the full name given to a moved file does not matter here.
int movedAsideCount(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

// A data directory with one saved value, readable by everyone; returns the file.
fs::path seededDataDir(const fs::path& dir) {
  // The store is a temporary, destroyed at the end of this statement, so the file is closed before
  // its mode changes and before a child process opens it.
  PrefsStore::openIn(dir)->setInt("ChestGuns", 7);
  // SQLite creates its log and shared-memory files beside the database, so a child running as
  // another user needs write access to the folder as well as to the file.
  fs::permissions(dir, fs::perms::all);
  return dir / tl::kPrefsFileName;
}

// The run meets the read-only file while the game is already going. It must still play its 240
// frames and print its summary; the failed write shows up in the message and in the exit status.
TEST(PrefsFaults, ARunWhoseValuesCannotBeWrittenEndsCleanlyWithExitOne) {
  auto player = testing_support::asPlayer();
  if (!player) GTEST_SKIP() << "running as root without setpriv";
  TempDir dir;
  // The unprivileged user has to pass through the parent folder to reach "data", so the parent is
  // opened as well.
  fs::permissions(dir.path(), fs::perms::all);
  const fs::path file = seededDataDir(dir / "data");
  // Two cases decide the mode. As root, the child runs as user 65534, who is not the owner and
  // needs the read bit for others. Otherwise the child is the owner, and owner read alone is
  // enough to make the file readable but not writable.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (::geteuid() != 0) fs::permissions(file, fs::perms::owner_read);
  // Taken after the seeding and compared at the end, so a single changed byte in the main file
  // fails the test.
  const std::string before = readBytes(file);
  // Clicking the HUD restart writes the level's money.
  const std::string script = dir.write("click.json", R"({"events": [
      {"frame": 150, "pointer": "down", "position": [970, 1810]}, {"frame": 152, "pointer": "up"}]})");
  // The script is read by the child too, which may be running as a different user.
  fs::permissions(script, fs::perms::all);

  // The prefix is either empty or a setpriv command ending in a space, so the same concatenation
  // gives a valid command in both cases.
  CommandResult r = testing_support::shell(*player + TURFLINE_BINARY + " run --headless --frames 240 --data-dir " +
                                           quote(dir / "data") + " --input " + quote(script));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("frames=240"), std::string::npos) << "the summary line is printed: " << r.out;
  EXPECT_NE(r.out.find("could not be written"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
  // A sanitizer report can also end a process with a non-zero status, so the exit code alone would
  // not tell a refused write from a memory error.
  EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
  EXPECT_EQ(readBytes(file), before);
}

// Here the tool makes one write and exits, so the message must say that the value is lost, not
// postponed.
TEST(PrefsFaults, PrefsSetOnAReadOnlyFileSaysTheValueWasNotWritten) {
  auto player = testing_support::asPlayer();
  if (!player) GTEST_SKIP() << "running as root without setpriv";
  TempDir dir;
  const fs::path file = seededDataDir(dir.path());
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = readBytes(file);

  CommandResult r = testing_support::shell(*player + TURFLINE_BINARY + " prefs set ChestGuns int 9 --data-dir " +
                                           quote(dir.path()));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("not written"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("read-only"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("later"), std::string::npos) << "nothing is retried once the tool has exited: " << r.out;
  EXPECT_EQ(readBytes(file), before);
  // Read back without the player prefix: the seeded type and value are still what the tool finds.
  EXPECT_EQ(testing_support::turfline("prefs get ChestGuns --data-dir " + quote(dir.path())).out, "int 7\n");
}

TEST(PrefsFaults, AReadOnlyDataDirectoryIsNamedAndNotTakenForDamage) {
  auto player = testing_support::asPlayer();
  if (!player) GTEST_SKIP() << "running as root without setpriv";
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  const fs::path file = seededDataDir(dir / "data");
  // Mode 755: user 65534 is not the owner and may list and enter the folder but create nothing in
  // it.
  fs::permissions(dir / "data", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  // Without root the child owns the folder, so the owner's own write bit has to go.
  if (::geteuid() != 0) fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string before = readBytes(file);

  CommandResult r = testing_support::shell(*player + TURFLINE_BINARY + " prefs list --data-dir " + quote(dir / "data"));
  // Given back before the checks, because deleting the files inside needs write permission on the
  // folder.
  fs::permissions(dir / "data", fs::perms::owner_all);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("the data directory " + (dir / "data").string() + " is read-only"), std::string::npos) << r.out;
  // A folder that refuses new files can make SQLite fail on a perfectly good database; words about
  // damage here would mean that failure was misread.
  EXPECT_EQ(r.out.find("integrity"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("damaged"), std::string::npos) << r.out;
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(movedAsideCount(dir / "data"), 0);
}

// In bash the limit counts blocks of 1024 bytes, so 8 allows files up to 8192 bytes. Passing it
// normally kills the process with SIGXFSZ; the empty trap ignores that signal, and an ignored
// signal stays ignored across exec. The write then fails with EFBIG, which the store can report.
TEST(PrefsFaults, NoRoomToWriteIsNamedAndNotTakenForDamage) {
  TempDir dir;
  const fs::path file = seededDataDir(dir.path());
  const std::string before = readBytes(file);
  // The largest file this process may write stands in for a full disk: the same failures reach
  // the store.
  CommandResult r = testing_support::shell("bash -c \"trap '' XFSZ; ulimit -f 8; exec " + std::string(TURFLINE_BINARY) +
                                           " prefs set Other int 2 --data-dir " + quote(dir.path()) + "\"");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find(file.string() + " cannot be used"), std::string::npos) << r.out;
  // This is the system's text for EFBIG, so the cause reaches the user and not just the fact of a
  // failure.
  EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("integrity"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("damaged"), std::string::npos) << r.out;
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(movedAsideCount(dir.path()), 0);
}

// SQLite accepts an empty file as a new database and would open it without complaint, so the store
// has to notice the size itself to tell lost data from a first start.
TEST(PrefsFaults, AZeroByteFileIsMovedAsideAsEmptyAndKept) {
  TempDir dir;
  const fs::path file = dir / tl::kPrefsFileName;
  writeBytes(file, "");
  tl::log::startCapture();
  auto store = PrefsStore::openIn(dir.path());
  tl::log::stopCapture();
  ASSERT_TRUE(store->movedAside()) << "a zero-byte file is not a fresh store";
  EXPECT_TRUE(fs::exists(*store->movedAside()));
  EXPECT_EQ(fs::file_size(*store->movedAside()), 0u);
  EXPECT_TRUE(tl::log::capturedContains("empty (0 bytes)", tl::LogLevel::Warning));
  EXPECT_TRUE(tl::log::capturedContains(store->movedAside()->string(), tl::LogLevel::Warning));
  store->setInt("RankIcon", 2);
  // Closes the replacement file, so the value read below comes from disk.
  store.reset();
  auto reopened = PrefsStore::openIn(dir.path());
  EXPECT_FALSE(reopened->movedAside());
  EXPECT_EQ(reopened->getInt("RankIcon", 0), 2);
}

// Eight threads open the same damaged file together. One of them moves it aside; the others must
// then use the fresh file and not move that one as well, which would take finished writes with it.
// Six trials give the threads several chances to interleave differently.
TEST(PrefsFaults, StoresOpeningOneDamagedFileAtOnceKeepEveryCompletedWrite) {
  constexpr int kStores = 8;
  for (int trial = 0; trial < 6; ++trial) {
    TempDir dir;
    const fs::path file = dir / tl::kPrefsFileName;
    writeBytes(file, std::string(3000, 'z'));
    // Holds the threads until the eighth arrives, so that their opens overlap.
    std::barrier start(kStores);
    std::atomic<int> written{0};
    // One slot per thread, sized before the threads start: they write to separate elements without
    // a lock, and the vector must not be resized while they run.
    std::vector<std::string> errors(kStores);
    std::vector<std::thread> stores;
    tl::log::startCapture();
    for (int i = 0; i < kStores; ++i)
      stores.emplace_back([&, i] {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and stays alive until the joins below.
        start.arrive_and_wait();
        // An exception that left the thread function would end the whole test process, so it is
        // turned into text for the main thread to check.
        try {
          auto store = PrefsStore::openIn(dir.path());
          // Keys differ from thread to thread, so no write can hide the loss of another.
          store->setInt("Gang" + std::to_string(i), i);
          if (store->close(&errors[i])) ++written;
        } catch (const std::exception& e) {
          errors[i] = e.what();
        }
      });
    for (auto& t : stores) t.join();
    tl::log::stopCapture();
    for (const auto& e : errors) EXPECT_EQ(e, "") << "trial " << trial;
    ASSERT_EQ(written.load(), kStores);
    auto store = PrefsStore::openIn(dir.path());
    for (int i = 0; i < kStores; ++i)
      EXPECT_EQ(store->getInt("Gang" + std::to_string(i), -1), i) << "trial " << trial << ": a completed write was lost";
    // A count of 2 would mean that a fresh file had been taken for the damaged one.
    EXPECT_EQ(movedAsideCount(dir.path()), 1) << "only the damaged file is moved aside";
  }
}

// The open connection in "late" follows the renamed file, while its path now leads to a different,
// healthy one. Acting on the stale finding would move the healthy file away, so the finding has to
// be checked against the file now at the path.
TEST(PrefsFaults, AWriterThatFindsDamageLateKeepsTheFreshFileAnotherProcessStarted) {
  TempDir dir;
  const fs::path file = dir / tl::kPrefsFileName;
  std::vector<tl::PrefEntry> loaded;
  tl::SqlitePrefsFile late(file, loaded);
  // Meanwhile another process found the file damaged, moved it aside, started a fresh one and
  // wrote into it.
  fs::rename(file, dir / "prefs.sqlite.corrupt-earlier");
  // Creates the new file at the original path and closes it again before the late writer acts.
  PrefsStore::openIn(dir.path())->setInt("WeaponIcon", 4);

  tl::log::startCapture();
  EXPECT_FALSE(late.replaceCorrupt("database disk image is malformed"));
  tl::log::stopCapture();
  EXPECT_FALSE(late.movedAside());
  std::string error;
  // The value must land in the file now at the path; the reopened store below finds both writes
  // there.
  EXPECT_EQ(late.write("RankIcon", tl::PrefValue::ofInt(1), error), tl::SqlitePrefsFile::WriteResult::Written) << error;
  auto store = PrefsStore::openIn(dir.path());
  EXPECT_EQ(store->getInt("WeaponIcon", 0), 4) << "the other process's write is still there";
  EXPECT_EQ(store->getInt("RankIcon", 0), 1);
  // The one match is the file renamed by hand above, so the late writer added none.
  EXPECT_EQ(movedAsideCount(dir.path()), 1);
}

}  // namespace
