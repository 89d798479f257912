/*
 * Checks on a real temporary folder that a write replaces the whole save file and that failed
 * reads and writes throw an error naming the path. Listing the folder afterwards shows which files
 * remain beside the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PersistenceTestSupport.h"
#include "persistence/FileInterface.h"

using namespace persistence_testing;
using game::LocalFileInterface;

namespace {

// Directory iteration has no fixed order, so the names are sorted before they are compared with a
// list.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LocalFileInterface, WriteReplacesTheWholeFileAndLeavesNoTemporaryFileBehind) {
  TempDir dir;
  LocalFileInterface files;
  const std::string path = dir.file("save.bin");
  EXPECT_TRUE(files.ReadBytes(path).empty()) << "a missing file reads as no bytes";

  files.WriteBytes(path, hexBytes("01 02 03 04 05"));
  // Shorter than the first write, so that 03 04 05 would show up if the old tail survived.
  files.WriteBytes(path, hexBytes("aa bb"));
  EXPECT_EQ(files.ReadBytes(path), hexBytes("aa bb"));
  // Writing no bytes is allowed, and the file then reads just like a missing one.
  files.WriteBytes(path, {});
  EXPECT_TRUE(files.ReadBytes(path).empty());
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"save.bin", "save.bin.last-good", "save.bin.sum"}));
}

TEST(LocalFileInterface, FailuresNameTheFileAndLeaveNothingBehind) {
  TempDir dir;
  LocalFileInterface files;
  const std::string inMissingFolder = dir.file("gone/save.bin");
  try {
    files.WriteBytes(inMissingFolder, hexBytes("01"));
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(inMissingFolder), std::string::npos) << e.what();
  }

  // A folder standing where the save file should be: the write fails, the folder stays.
  const std::string folderPath = dir.file("save.bin");
  std::filesystem::create_directory(folderPath);
  EXPECT_THROW(files.WriteBytes(folderPath, hexBytes("01")), std::exception);
  try {
    files.ReadBytes(folderPath);
    ADD_FAILURE() << "read a folder as a file";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(folderPath), std::string::npos) << e.what();
  }
  // The folder is new to this test, so a single entry shows that neither failed write left
  // anything.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"save.bin"})) << "the temporary file was removed";
  EXPECT_TRUE(std::filesystem::is_directory(folderPath));
}

}  // namespace
