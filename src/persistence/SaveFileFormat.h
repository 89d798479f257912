#pragma once
// The save file: little-endian, no header. Seven sections follow one another, for int, uint,
// long, ulong, float, double and string values in this order. A section is its count (unsigned
// 16-bit), then the values, then the ids (unsigned 16-bit each) in the same order. Bytes after the
// last section are not read.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/DataSource.h"

namespace game {

std::vector<uint8_t> encodeSaveData(const DataSource& data);

// Reads the sections from `bytes`; a file that ends early gives zeros and empty strings for what
// is missing, except inside the int values, and inside a string, which fail with SaveFileError
// naming `sourceName`. Never reads past the end of `bytes`.
DataSource decodeSaveData(std::span<const uint8_t> bytes, const std::string& sourceName);

}  // namespace game
