#pragma once
// The check file beside a save file ("<save>.sum"): the length and CRC-32 of the save file as last
// written ("current") and of the generation kept as "<save>.last-good" ("previous"), followed by
// a CRC-32 of those lines. The save file itself keeps its own format byte for byte.
//
//   turfline save check 1
//   current 38 9a1b2c3d
//   previous 31 0f00ba11
//   check 5e6f7a8b
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace game {

struct SaveSum {
  uint64_t length = 0;
  uint32_t crc = 0;
  bool operator==(const SaveSum&) const = default;
};

struct SaveSidecar {
  SaveSum current;
  std::optional<SaveSum> previous;
  // True when `sum` is one of the two generations the check file vouches for.
  bool vouchesFor(const SaveSum& sum) const { return sum == current || (previous && sum == *previous); }
};

uint32_t crc32(std::span<const uint8_t> bytes);
SaveSum sumOf(std::span<const uint8_t> bytes);

std::string formatSidecar(const SaveSidecar& sidecar);
// Nothing when the text is not a check file or its own check does not match.
std::optional<SaveSidecar> parseSidecar(const std::string& text);

}  // namespace game
