/*
 * Pins the bytes of a save file and what the reader makes of short or malformed ones. A file is a
 * row of sections, ints first and strings last, each with a two-byte count, the values and then
 * two-byte ids. Expected bytes are spelled out in hex and compared with what a store or
 * encodeSaveData writes, or fed to decodeSaveData, whose result is checked field by field or as a
 * whole DataSource. Missing data mostly reads as zeros and empty strings; a file that ends within
 * the int values or within a string throws SaveFileError instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "PersistenceTestSupport.h"
#include "persistence/ByteReaders.h"
#include "persistence/SavableAPI.h"
#include "persistence/SaveFileFormat.h"

using namespace persistence_testing;
using game::DataSource;
using game::decodeSaveData;
using game::encodeSaveData;
using game::SavableAPI;
using game::SaveFileError;

namespace {

// int 7 under id 2 and "ab" under id 5: each section is its count, its values, then its ids.
const char* const kIntAndStringFile =
    "01 00  07 00 00 00  02 00"
    "  00 00  00 00  00 00  00 00  00 00"
    "  01 00  02 61 62  05 00";

TEST(SaveFileFormat, StoreIsWrittenSectionBySectionInFileOrder) {
  auto files = std::make_shared<MemoryFileInterface>();
  {
    // The file is looked at once the store is gone, so anything its destructor writes is included.
    SavableAPI store({"save.bin"}, files);
    store.SaveInt(2, 7);
    store.SaveString(5, "ab");
  }
  EXPECT_EQ(files->ReadBytes("save.bin"), hexBytes(kIntAndStringFile));
}

// The int ids are deliberately unsorted, so a reader or writer that ordered them would fail the
// comparison. Id 3 appears in several sections at once: ids are counted per type, and the same
// number under two types must not collide.
TEST(SaveFileFormat, EveryTypeRoundTripsInInsertionOrder) {
  DataSource data;
  data.CountInts = 3;
  data.IntIds = {9, 0, 65535};
  data.Ints = {std::numeric_limits<int32_t>::min(), -1, std::numeric_limits<int32_t>::max()};
  data.CountUInts = 1;
  data.UIntIds = {3};
  data.UInts = {0xdeadbeef};
  data.CountLong = 2;
  data.LongIds = {3, 1};
  data.Longs = {-638'000'000'000'000'000, std::numeric_limits<int64_t>::max()};
  data.CountULong = 1;
  data.ULongIds = {3};
  data.ULongs = {std::numeric_limits<uint64_t>::max()};
  data.CountFloat = 2;
  data.FloatIds = {7, 8};
  data.Floats = {-0.1f, std::numeric_limits<float>::infinity()};
  data.CountDouble = 1;
  data.DoubleIds = {3};
  data.Doubles = {1.0 / 3.0};
  data.CountString = 3;
  data.StringIds = {3, 4, 6};
  data.Strings = {"", "gang \xc3\xa9t\xc3\xa9", std::string(200, 'x')};

  const std::vector<uint8_t> bytes = encodeSaveData(data);
  EXPECT_EQ(decodeSaveData(bytes, "save.bin"), data);

  // A 200-byte string has a two-byte length: 0xc8 0x01, low seven bits first.
  const std::vector<uint8_t> tail(bytes.end() - 2 - 200 - 6, bytes.end() - 200 - 6);
  // The file ends with the 200 characters and three two-byte ids, 206 bytes, so the two bytes
  // before them are the length. 200 is 1 * 128 + 72: the first byte is 72 with its high bit set to
  // say that more follows, 0xc8, and the second is 1.
  EXPECT_EQ(tail, hexBytes("c8 01"));
}

// Guards the bounds check against being off by one: a read whose last byte is the file's last byte
// still fits.
TEST(SaveFileFormat, LastIdEndingExactlyAtTheEndIsRead) {
  const DataSource full = decodeSaveData(hexBytes(kIntAndStringFile), "save.bin");
  EXPECT_EQ(full.StringIds, (std::vector<uint16_t>{5}));
  EXPECT_EQ(full.Strings, (std::vector<std::string>{"ab"}));

  // The file stops after the int section, so the counts of the later sections are missing and read
  // as zero.
  const DataSource intsOnly = decodeSaveData(hexBytes("01 00 07 00 00 00 02 00"), "save.bin");
  EXPECT_EQ(intsOnly.IntIds, (std::vector<uint16_t>{2}));
  EXPECT_EQ(intsOnly.Ints, (std::vector<int32_t>{7}));
  EXPECT_EQ(intsOnly.CountString, 0);
}

TEST(SaveFileFormat, FileThatEndsEarlyGivesZerosAndEmptyStringsForWhatIsMissing) {
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(const DataSource&)> check;
  };
  // A value that doesn't fit whole reads as zero, and its remaining bytes are not joined into a
  // smaller number. So a lone 05 is no count of 5, and the lone 02 left for an id gives id 0, not
  // 2.
  const std::vector<Case> cases = {
      {"empty file", "", [](const DataSource& d) { EXPECT_EQ(d, DataSource{}); }},
      {"one byte only", "05", [](const DataSource& d) { EXPECT_EQ(d, DataSource{}); }},
      {"last int id cut in half", "01 00 07 00 00 00 02",
       [](const DataSource& d) {
         EXPECT_EQ(d.IntIds, (std::vector<uint16_t>{0}));
         EXPECT_EQ(d.Ints, (std::vector<int32_t>{7}));
         EXPECT_EQ(d.CountUInts, 0) << "the half id is not read as the next count";
       }},
      {"inside the uint values", "00 00 02 00 05 00 00 00 01 00",
       [](const DataSource& d) {
         // The second value does not fit and consumes nothing: its two bytes become the first id.
         EXPECT_EQ(d.UInts, (std::vector<uint32_t>{5, 0}));
         EXPECT_EQ(d.UIntIds, (std::vector<uint16_t>{1, 0}));
       }},
      {"before the strings", "00 00 00 00 00 00 00 00 01 00 00 00 80 3f 04 00 00 00 03 00",
       [](const DataSource& d) {
         EXPECT_EQ(d.Floats, (std::vector<float>{1.0f}));
         EXPECT_EQ(d.FloatIds, (std::vector<uint16_t>{4}));
         EXPECT_EQ(d.CountDouble, 0);
         // The count of 3 was read in full, so it stands, and both arrays are filled up to it to
         // keep the three in step.
         EXPECT_EQ(d.Strings, (std::vector<std::string>{"", "", ""}));
         EXPECT_EQ(d.StringIds, (std::vector<uint16_t>{0, 0, 0}));
       }},
      {"zero bytes after the last section", std::string(kIntAndStringFile) + " 00 00 00 00 00",
       [](const DataSource& d) {
         // Bytes past the string section are ignored, so padding doesn't change the result.
         EXPECT_EQ(d, decodeSaveData(hexBytes(kIntAndStringFile), "save.bin"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(decodeSaveData(hexBytes(c.bytes), "save.bin"));
  }
}

TEST(SaveFileFormat, MalformedFileFailsWithAnErrorNamingTheFileAndPlace) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* expected;
  };
  // Two ints need 8 bytes and 6 are left, which is an error here although uint values cut short
  // read as zeros. The string announces 5 bytes and has 2. In the last case each length byte has
  // its high bit set, so the length never comes to an end.
  const Case cases[] = {
      {"ends inside the int values", "02 00 07 00 00 00 08 00", "int values"},
      {"ends inside a string", "00 00 00 00 00 00 00 00 00 00 00 00 01 00 05 61 62", "string values"},
      {"string length that never ends", "00 00 00 00 00 00 00 00 00 00 00 00 01 00 ff ff ff ff ff ff",
       "bad string length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      decodeSaveData(hexBytes(c.bytes), "/data/save.bin");
      // Reached only when nothing was thrown. An exception of another type isn't caught below and
      // fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const SaveFileError& e) {
      EXPECT_NE(std::string(e.what()).find("/data/save.bin"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Count 3 asks for 12 bytes of values and 6 are there. A constructor that throws gets no
// destructor call, so a final save on destruction can't happen either, and the original bytes stay
// as they are.
TEST(SaveFileFormat, StoreOnAFileThatEndsInsideTheIntValuesFailsToConstruct) {
  auto files = std::make_shared<MemoryFileInterface>();
  files->put("save.bin", hexBytes("03 00 01 00 00 00 02 00"));
  EXPECT_THROW((void)SavableAPI({"save.bin"}, files), SaveFileError);
  EXPECT_EQ(files->attempts(), 0) << "a store that failed to read must not write over the file";
}

}  // namespace
