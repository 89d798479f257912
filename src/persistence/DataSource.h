#pragma once
// The values of the binary save store: for each of seven value types a count and two parallel
// arrays, the 16-bit ids and the values (Ints[i] is the value of IntIds[i]). Every type has its
// own id space; the arrays keep insertion order. A count is at most 65535.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct DataSource {
  uint16_t CountInts = 0;
  uint16_t CountUInts = 0;
  uint16_t CountLong = 0;
  uint16_t CountULong = 0;
  uint16_t CountFloat = 0;
  uint16_t CountDouble = 0;
  uint16_t CountString = 0;

  std::vector<uint16_t> IntIds;
  std::vector<int32_t> Ints;
  std::vector<uint16_t> UIntIds;
  std::vector<uint32_t> UInts;
  std::vector<uint16_t> LongIds;
  std::vector<int64_t> Longs;
  std::vector<uint16_t> ULongIds;
  std::vector<uint64_t> ULongs;
  std::vector<uint16_t> FloatIds;
  std::vector<float> Floats;
  std::vector<uint16_t> DoubleIds;
  std::vector<double> Doubles;
  std::vector<uint16_t> StringIds;
  std::vector<std::string> Strings;

  bool operator==(const DataSource&) const = default;
};

// Calls fn(count, ids, values) for the seven sections in file order: int, uint, long, ulong,
// float, double, string.
template <class Data, class Fn>
void forEachSection(Data& data, Fn&& fn) {
  fn(data.CountInts, data.IntIds, data.Ints);
  fn(data.CountUInts, data.UIntIds, data.UInts);
  fn(data.CountLong, data.LongIds, data.Longs);
  fn(data.CountULong, data.ULongIds, data.ULongs);
  fn(data.CountFloat, data.FloatIds, data.Floats);
  fn(data.CountDouble, data.DoubleIds, data.Doubles);
  fn(data.CountString, data.StringIds, data.Strings);
}

}  // namespace game
