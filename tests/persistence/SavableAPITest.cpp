/*
 * Exercises the save store from typed gets, saves and deletes by 16-bit id down to the bytes in
 * the file. Most tests give it an in-memory file interface, which they share in order to preload a
 * file, make writes fail and decode the result. The store counts its changes, and both the
 * autosave worker and Dispose are expected to write only when there are unsaved ones. The worker
 * runs on its own thread, so a test waits for a write or disposes before it reads the file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PersistenceTestSupport.h"
#include "persistence/SavableAPI.h"
#include "persistence/SaveFileFormat.h"
#include "platform/core/Log.h"

using namespace persistence_testing;
using game::DataSource;
using game::decodeSaveData;
using game::encodeSaveData;
using game::SavableAPI;

namespace {

DataSource fileContent(MemoryFileInterface& files, const std::string& path = "save.bin") {
  return decodeSaveData(files.ReadBytes(path), path);
}

TEST(SavableAPI, GetStoresItsDefaultWithoutCountingAChange) {
  auto files = std::make_shared<MemoryFileInterface>();
  SavableAPI store({"save.bin"}, files);
  EXPECT_EQ(store.GetInt(4, 9), 9);
  EXPECT_EQ(store.SavedTimes(), 0u);
  // Passing another default tells the stored 9 apart from a fresh 1.
  EXPECT_EQ(store.GetInt(4, 1), 9) << "the default was stored";
  EXPECT_EQ(store.GetString(4, "x"), "x") << "every type has its own ids";

  // Not written by itself, but with the next change.
  store.Dispose();
  EXPECT_EQ(files->attempts(), 0);
  // The store still takes changes after a dispose. This one makes the next dispose write
  // everything, including the 9 stored by the get.
  store.SaveFloat(1, 0.5f);
  store.Dispose();
  const DataSource written = fileContent(*files);
  EXPECT_EQ(written.IntIds, (std::vector<uint16_t>{4}));
  EXPECT_EQ(written.Ints, (std::vector<int32_t>{9}));
  EXPECT_EQ(written.Floats, (std::vector<float>{0.5f}));
}

TEST(SavableAPI, SavesOverwriteInPlaceAndDeletesKeepTheOrderOfTheRest) {
  auto files = std::make_shared<MemoryFileInterface>();
  SavableAPI store({"save.bin"}, files);
  store.SaveInt(1, 10);
  store.SaveInt(2, 20);
  store.SaveInt(3, 30);
  store.SaveInt(2, 21);
  // The ints stand at 10, 21, 30 before this; removing the first moves the others up without
  // reordering them.
  store.DeleteInt(1);
  store.SaveString(2, "two");
  const DataSource data = store.DataSource();
  EXPECT_EQ(data.IntIds, (std::vector<uint16_t>{2, 3}));
  EXPECT_EQ(data.Ints, (std::vector<int32_t>{21, 30}));
  EXPECT_EQ(data.CountInts, 2);
  EXPECT_EQ(store.GetAllIdsOfString(), (std::vector<uint16_t>{2}));
  // Four int saves, one delete and one string save: an overwrite counts like a new id.
  EXPECT_EQ(store.SavedTimes(), 6u);
}

TEST(SavableAPI, RepeatedIdsInAFileAreReadFromTheFirstAndDeletedFromTheLast) {
  auto files = std::make_shared<MemoryFileInterface>();
  // Ints: 100 and 200, both under id 3.
  files->put("save.bin", hexBytes("02 00 64 00 00 00 c8 00 00 00 03 00 03 00"));
  SavableAPI store({"save.bin"}, files);
  EXPECT_EQ(store.GetInt(3, 0), 100);
  // Removes the 200 only, so id 3 still exists and the next save overwrites the remaining 100.
  store.DeleteInt(3);
  EXPECT_EQ(store.DataSource().Ints, (std::vector<int32_t>{100}));
  store.SaveInt(3, 5);
  EXPECT_EQ(store.DataSource().Ints, (std::vector<int32_t>{5}));
}

TEST(SavableAPI, DeletingAnAbsentIdCountsAChangeAndRewritesTheFile) {
  auto files = std::make_shared<MemoryFileInterface>();
  // Little-endian: a count of 1, the int 7, then its id 2. The bytes end there, and the store has
  // no strings.
  files->put("save.bin", hexBytes("01 00 07 00 00 00 02 00"));
  SavableAPI store({"save.bin"}, files);
  store.DeleteString(1);
  EXPECT_EQ(store.SavedTimes(), 1u);
  // The preloaded file already holds the 7, so only this wait proves that a write took place.
  ASSERT_TRUE(files->waitForWrites(1)) << "the autosave worker never wrote";
  EXPECT_EQ(fileContent(*files).Ints, (std::vector<int32_t>{7}));
}

TEST(SavableAPI, ChangesMadeJustBeforeDisposeReachTheFile) {
  TempDir dir;
  const std::string path = dir.file("save.bin");
  {
    // Without a file interface argument the store uses the real file. The block destroys it before
    // a second store opens the same path.
    SavableAPI store({path});
    for (uint16_t id = 0; id < 50; ++id) store.SaveInt(id, id * 3);
    store.SaveString(7, "last words");
  }  // disposed at once, most likely before the worker's next pass
  SavableAPI reopened({path});
  EXPECT_EQ(reopened.GetInt(49, -1), 147);
  EXPECT_EQ(reopened.GetString(7, ""), "last words");
  // Loading a file and reading ids it contains are not changes.
  EXPECT_EQ(reopened.SavedTimes(), 0u);
}

TEST(SavableAPI, WorkerWritesConsistentCopiesWhileTheMainThreadChangesTheStore) {
  auto files = std::make_shared<MemoryFileInterface>();
  {
    SavableAPI store({"save.bin"}, files);
    // Each change keeps the invariant: ids 0..n-1 hold the ints 0..n-1 and the string n.
    for (int32_t n = 1; n <= 2000; ++n) {
      store.SaveInt(static_cast<uint16_t>(n - 1), n - 1);
      store.SaveString(0, std::to_string(n));
      // Holds the loop back until the worker has written again, so that the history gets copies
      // from the middle of the run and not just the final one.
      if (n % 500 == 0) files->waitForWrites(files->writes() + 1);
    }
  }
  const auto history = files->history();
  ASSERT_GE(history.size(), 2u);
  for (const auto& bytes : history) {
    const DataSource data = decodeSaveData(bytes, "save.bin");
    ASSERT_EQ(data.Ints.size(), data.IntIds.size());
    for (size_t i = 0; i < data.Ints.size(); ++i) ASSERT_EQ(data.Ints[i], static_cast<int32_t>(i));
    // A copy taken between the very first int and the first string has nothing to compare.
    if (data.Strings.empty()) continue;
    // Between the two saves of step n the ints are n and the string still n - 1.
    const int n = std::stoi(data.Strings[0]);
    const int ints = static_cast<int>(data.Ints.size());
    // In step 5, after the int is saved there are 5 ints and the string still says 4, so ints is n
    // + 1; once the string is saved both are 5.
    EXPECT_TRUE(ints == n || ints == n + 1) << ints << " ints with string " << n;
  }
  EXPECT_EQ(decodeSaveData(history.back(), "save.bin").Ints.size(), 2000u);
}

TEST(SavableAPI, FailedWritesAreTriedAgainUntilOneSucceeds) {
  tl::log::startCapture();
  auto files = std::make_shared<MemoryFileInterface>();
  files->failNextWrites(2);
  {
    SavableAPI store({"save.bin"}, files);
    store.SaveInt(1, 11);
    // Only a successful write ends this wait early, so the worker itself has retried after both
    // failures before Dispose is called.
    ASSERT_TRUE(files->waitForWrites(1));
    store.Dispose();
    // The one change made is the one the last good write covers.
    EXPECT_EQ(store.thread().CurrentSaveTime(), 1u);
    EXPECT_EQ(files->attempts(), 3) << "two failures, one success, and nothing left for dispose";
  }
  EXPECT_EQ(fileContent(*files).Ints, (std::vector<int32_t>{11}));
  int warnings = 0;
  for (const auto& line : tl::log::captured())
    warnings += line.level == tl::LogLevel::Warning && line.text.find("save.bin") != std::string::npos &&
                line.text.find("disk full") != std::string::npos;
  tl::log::stopCapture();
  EXPECT_EQ(warnings, 1) << "one warning for a run of failed writes";
}

TEST(SavableAPI, FailedWriteOnDisposeIsReportedAsAnError) {
  tl::log::startCapture();
  auto files = std::make_shared<MemoryFileInterface>();
  SavableAPI store({"save.bin"}, files);
  // Stops the worker first, so that the planned failure hits the write made by Dispose and not one
  // of the worker's passes.
  store.Dispose();
  files->failNextWrites(1);
  store.SaveInt(1, 1);
  store.Dispose();
  EXPECT_TRUE(tl::log::capturedContains("could not be written on dispose"));
  tl::log::stopCapture();
  // The failed write left the change pending, and the single planned failure is used up.
  store.Dispose();
  EXPECT_EQ(fileContent(*files).Ints, (std::vector<int32_t>{1})) << "a later dispose writes it";
}

TEST(SavableAPI, StartingTheWorkerTwiceWarns) {
  // Its change count stays at 0, so the worker never finds anything to write.
  struct EmptyContainer final : game::ISavableContainer {
    uint64_t SavedTimes() const override { return 0; }
    game::DataSource DataSource() const override { return {}; }
  } container;
  auto files = std::make_shared<MemoryFileInterface>();
  tl::log::startCapture();
  game::SavableThread thread(files, {"save.bin"}, container);
  thread.StartAutoSave();
  // Also shows that constructing the thread object does not start it, or this first start would
  // have warned.
  EXPECT_FALSE(tl::log::capturedContains("Thread is already started", tl::LogLevel::Warning));
  thread.StartAutoSave();
  EXPECT_TRUE(tl::log::capturedContains("Thread is already started", tl::LogLevel::Warning));
  tl::log::stopCapture();
  EXPECT_TRUE(thread.IsAutoSaving());
  thread.Dispose();
  EXPECT_FALSE(thread.IsAutoSaving());
  EXPECT_EQ(files->attempts(), 0) << "nothing changed, nothing written";
}

TEST(SavableAPI, FullSectionRefusesNewIdsButStillOverwrites) {
  DataSource full;
  // The largest value a 16-bit count can hold. Ids 0 to 65534 are taken, which leaves 65535 as the
  // one unused id.
  full.CountInts = 65535;
  for (uint32_t id = 0; id < 65535; ++id) {
    full.IntIds.push_back(static_cast<uint16_t>(id));
    full.Ints.push_back(1);
  }
  auto files = std::make_shared<MemoryFileInterface>();
  files->put("save.bin", encodeSaveData(full));
  tl::log::startCapture();
  SavableAPI store({"save.bin"}, files);
  // A new id would need a count of 65536, so the save is refused, logged and not counted as a
  // change.
  store.SaveInt(65535, 2);
  EXPECT_TRUE(tl::log::capturedContains("int values are full"));
  tl::log::stopCapture();
  EXPECT_EQ(store.SavedTimes(), 0u);
  EXPECT_EQ(store.DataSource().CountInts, 65535);
  // This id is already in the section, at its last place, so its value is overwritten and turns up
  // at the back of the written ints.
  store.SaveInt(65534, 3);
  EXPECT_EQ(store.GetInt(65534, 0), 3);
  store.Dispose();
  EXPECT_EQ(fileContent(*files).Ints.back(), 3);
}

}  // namespace
