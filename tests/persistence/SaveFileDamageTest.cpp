// A save file damaged on disk (truncated, bits flipped, bytes added) is noticed through its check
// file: it is kept aside, the last good file is read instead, and later autosaves never write
// over it. The save file keeps its own format byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PersistenceTestSupport.h"
#include "persistence/FileInterface.h"
#include "persistence/SavableAPI.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveSidecar.h"
#include "platform/core/Log.h"

using namespace persistence_testing;
using game::LocalFileInterface;
using game::SavableAPI;

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty vector, just like a file of zero length, so a
// comparison with known non-empty bytes also proves that the file exists.
std::vector<uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The truncation matters when damage shortens the file: without it the old tail would stay behind
// the new bytes. The stream closes at the end of the function, so the next reader finds everything
// on disk.
void putBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Looks at the file name alone, so a folder whose own path contains the marker can't give false
// matches. Directory order is unspecified; callers rely on the count, and index the result after
// checking that it holds a single entry.
std::vector<std::string> damagedCopies(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) names.push_back(e.path().string());
  return names;
}

// Two generations: the last good file holds {1: 10, "first"}, the save file {1: 20, 2: 30, "second"}.
void writeTwoGenerations(const std::string& path) {
  {
    // The inner scope ends the first store before the second opens the same path, so the second
    // starts from the first generation and its write turns that one into the last good file. Id 2
    // is saved in the second generation only, which lets a test tell the two apart.
    SavableAPI store({path});
    store.SaveInt(1, 10);
    store.SaveString(4, "first");
    store.Dispose();
  }
  SavableAPI store({path});
  store.SaveInt(1, 20);
  store.SaveInt(2, 30);
  store.SaveString(4, "second");
  store.Dispose();
}

struct Damage {
  const char* name;
  void (*apply)(std::vector<uint8_t>& bytes);
};

// Offsets refer to the second generation: count 2 in bytes 0-1, the values 20 and 30 in bytes 2-9,
// the ids 1 and 2 in bytes 10-13. So the flips turn count 2 into 3, value 20 (0x14) into 4, and id
// 1 into 129. The file ends with "second" and its id 04 00, so the fourth byte from the end is the
// 'n'. An emptied file or added zeros still decode without an error, which leaves the check file
// to notice them.
const Damage kDamages[] = {
    {"TruncatedToNothing", [](std::vector<uint8_t>& b) { b.clear(); }},
    {"TruncatedInTheInts", [](std::vector<uint8_t>& b) { b.erase(b.begin() + 5, b.end()); }},
    {"TruncatedInTheString", [](std::vector<uint8_t>& b) { b.erase(b.end() - 4, b.end()); }},
    {"LastByteCut", [](std::vector<uint8_t>& b) { b.pop_back(); }},
    {"CountBitFlipped", [](std::vector<uint8_t>& b) { b[0] ^= 0x01; }},
    {"ValueBitFlipped", [](std::vector<uint8_t>& b) { b[2] ^= 0x10; }},
    {"IdBitFlipped", [](std::vector<uint8_t>& b) { b[10] ^= 0x80; }},
    {"StringByteChanged", [](std::vector<uint8_t>& b) { b[b.size() - 4] = 'X'; }},
    {"ZerosAppended", [](std::vector<uint8_t>& b) { b.insert(b.end(), 16, 0); }},
};

class DamagedSaveFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSaveFile, IsKeptAsideAndTheLastGoodFileIsRead) {
  TempDir dir;
  const std::string path = dir.file("save.bin");
  writeTwoGenerations(path);
  // Only the save file is altered. The check file beside it still holds the sum of the undamaged
  // bytes, and that mismatch is what gives the damage away.
  std::vector<uint8_t> damaged = bytesOf(path);
  GetParam().apply(damaged);
  putBytes(path, damaged);

  // Capture starts before the store is made because the constructor already reads the file, and
  // the warning comes with that read.
  tl::log::startCapture();
  {
    SavableAPI store({path});
    EXPECT_EQ(store.GetInt(1, -1), 10) << "the last good generation is read";
    EXPECT_EQ(store.GetInt(2, -1), -1);
    EXPECT_EQ(store.GetString(4, "?"), "first");
    // A new value gives the store something to write, so the checks below cover the state after a
    // save on top of the recovered data, not just after the read.
    store.SaveInt(3, 40);
    store.Dispose();
  }
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("damaged", tl::LogLevel::Warning));

  // Stops the test here if the count is wrong, since the next lines index the first copy.
  auto copies = damagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u) << "the damaged file is kept";
  EXPECT_EQ(bytesOf(copies[0]), damaged) << "as it was";
  EXPECT_TRUE(tl::log::capturedContains(copies[0], tl::LogLevel::Warning)) << "the warning says where";

  // The next write went to a fresh file that reads back cleanly.
  tl::log::startCapture();
  SavableAPI again({path});
  tl::log::stopCapture();
  EXPECT_FALSE(tl::log::capturedContains("damaged", tl::LogLevel::Warning));
  // Id 3 was saved after the recovery and id 1 came from the last good file, so the fresh file has
  // to carry both. The count of kept copies stays at one because this read found nothing to set
  // aside.
  EXPECT_EQ(again.GetInt(3, -1), 40);
  EXPECT_EQ(again.GetInt(1, -1), 10);
  EXPECT_EQ(damagedCopies(dir.path()).size(), 1u);
}

// The damage's name becomes part of the test name, so each entry needs a unique one made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedSaveFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileCheck, TheSaveFileKeepsItsOwnBytesAndTheCheckFileSitsBeside) {
  TempDir dir;
  const std::string path = dir.file("save.bin");
  {
    SavableAPI store({path});
    store.SaveInt(2, 7);
    store.SaveString(5, "ab");
    store.Dispose();
  }
  // Count 1, value 7, id 2; then ten zero bytes, the two-byte counts of the five empty sections;
  // then one string of length 2 with id 5. Nothing of the check is stored in here.
  EXPECT_EQ(bytesOf(path), hexBytes("01 00 07 00 00 00 02 00  00 00 00 00 00 00 00 00 00 00  01 00 02 61 62 05 00"));
  // The bytes go through a named vector because begin and end must belong to the same object; two
  // separate calls would give iterators into different temporaries.
  auto sidecar = game::parseSidecar([&] {
    auto b = bytesOf(LocalFileInterface::sidecarPath(path));
    return std::string(b.begin(), b.end());
  }());
  ASSERT_TRUE(sidecar);
  EXPECT_EQ(sidecar->current, game::sumOf(bytesOf(path)));
}

// Rebuilds by hand the state a write leaves when it stops partway: the check file already lists
// the sums of both the newer and the older bytes, but the newer bytes are not in place. The older
// ones must be read, and nothing may be set aside as damaged.
TEST(SaveFileCheck, EveryMomentOfAWriteLeavesAFileTheCheckVouchesFor) {
  const auto older = hexBytes("01 00 01 00 00 00 01 00");
  const auto newer = hexBytes("01 00 02 00 00 00 01 00");
  struct Moment {
    const char* name;
    bool saveFileIsOlder;  // false: the save file is missing, its last good copy is the older one
  };
  for (const Moment m : {Moment{"check file replaced", true}, Moment{"save file kept as last good", false}}) {
    TempDir dir;
    const std::string path = dir.file("save.bin");
    const std::string text = game::formatSidecar({game::sumOf(newer), game::sumOf(older)});
    putBytes(LocalFileInterface::sidecarPath(path), std::vector<uint8_t>(text.begin(), text.end()));
    // In the first case the older bytes still sit at the save path; in the second they exist only
    // under the last good name, and the save path is empty.
    putBytes(m.saveFileIsOlder ? path : LocalFileInterface::lastGoodPath(path), older);
    LocalFileInterface files;
    tl::log::startCapture();
    EXPECT_EQ(files.ReadBytes(path), older) << m.name;
    tl::log::stopCapture();
    EXPECT_TRUE(damagedCopies(dir.path()).empty()) << m.name;
  }
}

TEST(SaveFileCheck, FilesWithoutACheckAreReadAsTheyAreAndStaleTemporariesGo) {
  TempDir dir;
  const std::string path = dir.file("save.bin");
  const auto bytes = hexBytes("01 00 09 00 00 00 03 00");
  putBytes(path, bytes);
  // Left by writes that were killed, and one file that is not ours.
  putBytes(dir.file(".save.bin.tmp-Ab12Cd"), hexBytes("01"));
  // A temporary's name is a dot, the full name of the file it was to replace, then ".tmp-" and a
  // suffix. The save file and its check file each have their own; a sweep that went by ".tmp-"
  // alone would also delete the one belonging to other.bin.
  putBytes(dir.file(".save.bin.sum.tmp-Zz99Yy"), hexBytes("02"));
  putBytes(dir.file(".other.bin.tmp-Ab12Cd"), hexBytes("03"));
  // The leftovers exist before this object does and are looked for after its first read, so the
  // test doesn't depend on which of the two steps removes them.
  LocalFileInterface files;
  EXPECT_EQ(files.ReadBytes(path), bytes);
  EXPECT_FALSE(fs::exists(dir.file(".save.bin.tmp-Ab12Cd")));
  EXPECT_FALSE(fs::exists(dir.file(".save.bin.sum.tmp-Zz99Yy")));
  EXPECT_TRUE(fs::exists(dir.file(".other.bin.tmp-Ab12Cd")));

  // An unreadable check file cannot vouch for anything: the file is read unchecked, with a word.
  putBytes(LocalFileInterface::sidecarPath(path), hexBytes("00 ff 00"));
  tl::log::startCapture();
  // The same object reads again, so it has to notice a check file that appeared after its first
  // read.
  EXPECT_EQ(files.ReadBytes(path), bytes);
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("unreadable", tl::LogLevel::Warning));
}

}  // namespace
