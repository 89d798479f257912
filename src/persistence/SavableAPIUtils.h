#pragma once
// The array operations behind every value type of the save store. Counts, ids and values are
// kept together: count is the number of entries of both arrays.
#include <cstdint>
#include <limits>
#include <vector>

namespace game::SavableAPIUtils {

constexpr uint16_t kMaxCount = std::numeric_limits<uint16_t>::max();

// count values made by successive calls of reader.
template <class T, class Reader>
std::vector<T> Create(uint16_t count, Reader&& reader) {
  std::vector<T> values;
  values.reserve(count);
  for (uint16_t i = 0; i < count; ++i) values.push_back(reader());
  return values;
}

// Overwrites the value of the first entry holding id, or appends id and value at the end.
// Refuses (returns false, nothing changes) to grow a section past 65535 entries, which its
// 16-bit count could not record.
template <class T>
bool Update(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id, const T& value) {
  for (uint16_t i = 0; i < count; ++i) {
    if (ids[i] == id) {
      values[i] = value;
      return true;
    }
  }
  if (count == kMaxCount) return false;
  ids.push_back(id);
  values.push_back(value);
  ++count;
  return true;
}

// Removes the entry at the last position holding id; an absent id changes nothing.
template <class T>
void Delete(std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t& count, uint16_t id) {
  for (size_t i = ids.size(); i-- > 0;) {
    if (ids[i] == id) {
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
      values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
      count = static_cast<uint16_t>(ids.size());
      return;
    }
  }
}

// The value of id; an absent id gets defaultValue stored under it, which is then returned.
template <class T>
T GetValue(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id, const T& defaultValue) {
  for (uint16_t i = 0; i < count; ++i)
    if (ids[i] == id) return values[i];
  Update(count, ids, values, id, defaultValue);
  return defaultValue;
}

}  // namespace game::SavableAPIUtils
