#pragma once
// The range of every saved value the game reads back. A save may come from an older or newer
// build or have been edited by hand (`turfline prefs set`), so a value read from it is brought
// into its key's range on reading, with one warning per key naming it; a NaN float reads as the
// reader's default. The table is written out in docs/saved-state.md, one row per key.
#include <optional>
#include <string>
#include <vector>

namespace keys {

struct SavedRange {
  const char* name;  // the key, or the prefix of a per-instance key
  bool perInstance;  // the key is the prefix followed by an instance id
  bool isFloat;
  double min, max;
};

// Every key the game reads back, in the order of docs/saved-state.md.
const std::vector<SavedRange>& savedRanges();
// The row of `key` ("OpenedFirstTime3" finds the "OpenedFirstTime" row), or nothing.
const SavedRange* savedRangeOf(const std::string& key);

// `value` read from the save under `key`, brought into the key's range (unchanged for a key
// without a row). Logs one warning per key and process when it was outside.
int clampReadInt(const std::string& key, int value);
float clampReadFloat(const std::string& key, float value, float defaultValue);
// For values that must also agree with others or with the content (a price with its rank):
// logs "saved value 'KEY' is READ, WHY; it reads as USED" once per key and process.
void warnSavedValue(const std::string& key, long long read, const std::string& why, long long used);

}  // namespace keys
