// Damaged save files: truncated at every length and with random bit flips, inserted and removed
// bytes. The reader either reads them or fails with SaveFileError; it never crashes and never
// reads past the data (each input sits in a heap block of its exact size, so the address
// sanitizer build catches any over-read).
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "persistence/ByteReaders.h"
#include "persistence/SaveFileFormat.h"

using game::DataSource;
using game::decodeSaveData;
using game::encodeSaveData;
using game::SaveFileError;

namespace {

DataSource sampleData() {
  DataSource d;
  d.CountInts = 3;
  d.IntIds = {1, 2, 3};
  d.Ints = {10, -20, 30};
  d.CountUInts = 1;
  d.UIntIds = {4};
  d.UInts = {40};
  d.CountLong = 2;
  d.LongIds = {5, 6};
  d.Longs = {638'000'000'000'000'000, -1};
  d.CountULong = 1;
  d.ULongIds = {7};
  d.ULongs = {70};
  d.CountFloat = 1;
  d.FloatIds = {8};
  d.Floats = {0.5f};
  d.CountDouble = 1;
  d.DoubleIds = {9};
  d.Doubles = {2.25};
  d.CountString = 3;
  d.StringIds = {10, 11, 12};
  d.Strings = {"alpha", std::string(150, 'b'), ""};
  return d;
}

struct Outcome {
  bool failed = false;
  DataSource data;
};

// Decodes from a heap block of exactly the input's size.
Outcome decodeExact(const std::vector<uint8_t>& input) {
  std::unique_ptr<uint8_t[]> block(new uint8_t[input.size() == 0 ? 1 : input.size()]);
  std::copy(input.begin(), input.end(), block.get());
  Outcome outcome;
  try {
    outcome.data = decodeSaveData(std::span<const uint8_t>(block.get(), input.size()), "damaged.bin");
  } catch (const SaveFileError&) {
    outcome.failed = true;
  }
  return outcome;
}

// Whatever was read holds together: counts match the arrays, and the strings come from the
// input's bytes.
void expectWellFormed(const DataSource& d, size_t inputSize) {
  forEachSection(d, [](uint16_t count, const auto& ids, const auto& values) {
    EXPECT_EQ(ids.size(), count);
    EXPECT_EQ(values.size(), count);
  });
  size_t stringBytes = 0;
  for (const auto& s : d.Strings) stringBytes += s.size();
  EXPECT_LE(stringBytes, inputSize);
}

TEST(SaveFileMutation, EveryTruncationReadsOrFailsCleanly) {
  const std::vector<uint8_t> file = encodeSaveData(sampleData());
  const size_t intValuesEnd = 2 + 3 * 4;
  // The strings: "alpha", 150 bytes and "" (lengths of one, two and one byte), then three ids.
  const size_t stringIdsStart = file.size() - 3 * 2;
  const size_t stringValuesStart = stringIdsStart - (1 + 5) - (2 + 150) - 1;
  for (size_t length = 0; length <= file.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const Outcome outcome = decodeExact(std::vector<uint8_t>(file.begin(), file.begin() + length));
    if (length >= 2 && length < intValuesEnd) {
      EXPECT_TRUE(outcome.failed) << "ends inside the int values";
    } else if (length <= stringValuesStart || length >= stringIdsStart) {
      // Zeros and empty strings for what is missing.
      EXPECT_FALSE(outcome.failed);
    }
    if (!outcome.failed) expectWellFormed(outcome.data, length);
  }
  const Outcome whole = decodeExact(file);
  ASSERT_FALSE(whole.failed);
  EXPECT_EQ(whole.data, sampleData());
}

TEST(SaveFileMutation, RandomlyDamagedFilesNeverCrashTheReader) {
  const std::vector<uint8_t> file = encodeSaveData(sampleData());
  std::mt19937 random(20261223);
  int failures = 0, reads = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> damaged = file;
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
      const size_t at = damaged.empty() ? 0 : random() % damaged.size();
      switch (random() % 4) {
        case 0:
        case 1:
          if (!damaged.empty()) damaged[at] ^= static_cast<uint8_t>(1u << (random() % 8));
          break;
        case 2:
          damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
          break;
        case 3:
          damaged.resize(at);
          break;
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const Outcome outcome = decodeExact(damaged);
    if (outcome.failed) {
      ++failures;
    } else {
      ++reads;
      expectWellFormed(outcome.data, damaged.size());
    }
  }
  // The damage is varied enough to exercise both outcomes.
  EXPECT_GT(failures, 0);
  EXPECT_GT(reads, 0);
}

}  // namespace
