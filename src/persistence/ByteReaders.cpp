/*
 * Decodes strings for the shared reader and raises its errors: readString checks each step through
 * require, and require and the length checks both end in fail, which throws SaveFileError with the
 * source name.
 */
#include "persistence/ByteReaders.h"

namespace game {

void BinaryReader::require(size_t bytes) const {
  if (remaining() < bytes)
    fail("data ends " + std::string(context_.empty() ? "" : "inside " + context_ + " ") + "at byte " +
         std::to_string(offset_) + ": " + std::to_string(bytes) + " bytes needed, " +
         std::to_string(remaining()) + " left");
}

void BinaryReader::fail(const std::string& problem) const {
  throw SaveFileError("Save file '" + sourceName_ + "': " + problem);
}

std::string BinaryReader::readString() {
  // Unsigned LEB128 length: seven bits a byte, low group first; a length fits 32 bits, so at
  // most five bytes.
  const size_t start = offset_;
  // Bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300. The 64-bit type keeps the bits a fifth byte can
  // put above bit 31, so the limit check below sees them.
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift > 28) fail("bad string length at byte " + std::to_string(start) + " in " + context_);
    const uint8_t byte = readLittleEndian<uint8_t>();
    length |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) break;
  }
  if (length > 0x7fffffff) fail("bad string length " + std::to_string(length) + " at byte " + std::to_string(start));
  // Checked before the string is built, so a length running past the data allocates nothing.
  require(static_cast<size_t>(length));
  std::string text(reinterpret_cast<const char*>(data_.data() + offset_), static_cast<size_t>(length));
  offset_ += static_cast<size_t>(length);
  return text;
}

}  // namespace game
