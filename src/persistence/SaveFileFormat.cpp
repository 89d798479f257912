/*
 * Turns the store into the bytes of a save file and back. Encoding appends each section to one
 * growing buffer; decoding pulls them through one shared BinaryReader, so each read starts where
 * the last one ended. The bytes carry no type marks, so both directions have to agree on the order
 * of sections, and of values before ids.
 */
#include "persistence/SaveFileFormat.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "persistence/ByteReaders.h"
#include "persistence/SavableAPIUtils.h"

namespace game {

namespace {

class ByteWriter {
 public:
  // Copies the value's own bytes, so T must be a plain number; strings take the overload below,
  // which wins over the template.
  template <class T>
  void put(const T& value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    out_.insert(out_.end(), bytes, bytes + sizeof(T));
  }
  // The length goes first, seven bits per byte from the low end, with the high bit set while more
  // follow: 300 becomes AC 02 in hex. An empty string is a single zero byte.
  void put(const std::string& text) {
    uint64_t length = text.size();
    do {
      uint8_t byte = length & 0x7f;
      length >>= 7;
      if (length != 0) byte |= 0x80;
      out_.push_back(byte);
    } while (length != 0);
    out_.insert(out_.end(), text.begin(), text.end());
  }
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

template <class T>
void writeSection(ByteWriter& out, uint16_t count, const std::vector<uint16_t>& ids, const std::vector<T>& values) {
  // A count above either array's size would make the loops read past its end. A section of two
  // ints takes 2 + 8 + 4 = 14 bytes.
  if (ids.size() < count || values.size() < count)
    throw std::logic_error("save data count " + std::to_string(count) + " exceeds its arrays");
  out.put(count);
  for (uint16_t i = 0; i < count; ++i) out.put(values[i]);
  for (uint16_t i = 0; i < count; ++i) out.put(ids[i]);
}

template <class Reader, class T>
void readSection(BinaryReader& in, const std::string& typeName, uint16_t& count, std::vector<uint16_t>& ids,
                 std::vector<T>& values) {
  UShortReader ushorts(in);
  Reader reader(in);
  in.setContext("the " + typeName + " count");
  count = ushorts.Read();
  in.setContext("the " + typeName + " values");
  values = SavableAPIUtils::Create<T>(count, [&] { return reader.Read(); });
  in.setContext("the " + typeName + " ids");
  ids = SavableAPIUtils::Create<uint16_t>(count, [&] { return ushorts.Read(); });
}

}  // namespace

std::vector<uint8_t> encodeSaveData(const DataSource& data) {
  ByteWriter out;
  forEachSection(data, [&](uint16_t count, const auto& ids, const auto& values) { writeSection(out, count, ids, values); });
  return out.take();
}

DataSource decodeSaveData(std::span<const uint8_t> bytes, const std::string& sourceName) {
  BinaryReader in(bytes, sourceName);
  DataSource data;
  // The order of these calls is the file format; swapping two would read one type's bytes as
  // another's.
  readSection<IntReader>(in, "int", data.CountInts, data.IntIds, data.Ints);
  readSection<UIntReader>(in, "uint", data.CountUInts, data.UIntIds, data.UInts);
  readSection<LongReader>(in, "long", data.CountLong, data.LongIds, data.Longs);
  readSection<ULongReader>(in, "ulong", data.CountULong, data.ULongIds, data.ULongs);
  readSection<FloatReader>(in, "float", data.CountFloat, data.FloatIds, data.Floats);
  readSection<DoubleReader>(in, "double", data.CountDouble, data.DoubleIds, data.Doubles);
  readSection<StringReader>(in, "string", data.CountString, data.StringIds, data.Strings);
  return data;
}

}  // namespace game
