#pragma once
// Readers of the save file's bytes. All readers of one file share one BinaryReader, which never
// reads past the end of the data: a read that does not fit throws SaveFileError naming the file,
// the offset and what was being read.
//  - The fixed-width readers (ushort, uint, long, ulong, float, double) read a value only when at
//    least its width remains; otherwise they return 0 and consume nothing.
//  - IntReader reads without that check, so a file that ends inside the int values fails.
//  - StringReader reads a string when at least one byte remains, otherwise returns "".
//    A string is its UTF-8 byte length in unsigned LEB128 followed by the bytes.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace game {

class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinaryReader {
 public:
  BinaryReader(std::span<const uint8_t> data, std::string sourceName)
      : data_(data), sourceName_(std::move(sourceName)) {}

  size_t remaining() const { return data_.size() - offset_; }
  size_t offset() const { return offset_; }
  // What is being read, for error messages ("the int values").
  void setContext(std::string context) { context_ = std::move(context); }

  template <class T>
  T readLittleEndian() {
    static_assert(std::is_trivially_copyable_v<T>);
    require(sizeof(T));
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = data_[offset_ + i];
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    offset_ += sizeof(T);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  std::string readString();

 private:
  void require(size_t bytes) const;
  [[noreturn]] void fail(const std::string& problem) const;

  std::span<const uint8_t> data_;
  size_t offset_ = 0;
  std::string sourceName_;
  std::string context_;
};

template <class T>
class IByteReader {
 public:
  virtual ~IByteReader() = default;
  virtual T Read() = 0;
  virtual bool IsAbleToRead() const = 0;
};

// Reads a value when its width remains, else gives 0 without consuming anything.
template <class T>
class CheckedReader final : public IByteReader<T> {
 public:
  explicit CheckedReader(BinaryReader& reader) : reader_(reader) {}
  bool IsAbleToRead() const override { return reader_.remaining() >= sizeof(T); }
  T Read() override { return IsAbleToRead() ? reader_.readLittleEndian<T>() : T{}; }

 private:
  BinaryReader& reader_;
};

using UShortReader = CheckedReader<uint16_t>;
using UIntReader = CheckedReader<uint32_t>;
using LongReader = CheckedReader<int64_t>;
using ULongReader = CheckedReader<uint64_t>;
using FloatReader = CheckedReader<float>;
using DoubleReader = CheckedReader<double>;

class IntReader final : public IByteReader<int32_t> {
 public:
  explicit IntReader(BinaryReader& reader) : reader_(reader) {}
  bool IsAbleToRead() const override { return reader_.remaining() >= sizeof(int32_t); }
  // Unchecked: fails with an end-of-data error when fewer than four bytes remain.
  int32_t Read() override { return reader_.readLittleEndian<int32_t>(); }

 private:
  BinaryReader& reader_;
};

class StringReader final : public IByteReader<std::string> {
 public:
  explicit StringReader(BinaryReader& reader) : reader_(reader) {}
  bool IsAbleToRead() const override { return reader_.remaining() >= 1; }
  std::string Read() override { return IsAbleToRead() ? reader_.readString() : std::string(); }

 private:
  BinaryReader& reader_;
};

}  // namespace game
