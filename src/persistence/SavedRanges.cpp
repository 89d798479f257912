/*
 * Limits values read from the save to the range listed for their key. The two clamp functions find
 * the row with `savedRangeOf`, clamp, and report a changed value through `warnOnce`.
 * `warnSavedValue` reports corrections decided by its caller and shares the same set of warned
 * keys, so the first warning for a key silences later ones from either route.
 */
#include "persistence/SavedRanges.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace keys {

namespace {
constexpr double kMoney = 2147483647;  // a wallet holds a 32-bit amount
constexpr double kCost = 1000000000;   // any price or remaining cost

SavedRange intRow(IntKey k, double min, double max) { return {k.name, false, false, min, max}; }
SavedRange intRow(IntKeyPrefix k, double min, double max) { return {k.prefix, true, false, min, max}; }
SavedRange floatRow(FloatKey k, double min, double max) { return {k.name, false, true, min, max}; }

// A function-local static exists from its first use, whatever the order of static initialisation.
std::set<std::string>& warned() {
  static std::set<std::string> keys;
  return keys;
}
// Exists only for its initialiser, which registers the callback; once that has run, keys can warn
// again.
const bool registered = [] {
  tl::statics::registerReset("SavedRanges", [] { warned().clear(); });
  return true;
}();

std::string number(double v) {
  char buf[64];
  // Whole numbers print in full, 2147483647 rather than 2.14748365e+09. The finite and size tests
  // come before the cast, which is undefined for values that do not fit.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  else std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

void warnOnce(const std::string& key, const std::string& read, const SavedRange& r, const std::string& used) {
  if (!warned().insert(key).second) return;
  tl::log::warning("saved value '" + key + "' is " + read + ", outside " + number(r.min) + " to " + number(r.max) +
                   "; it reads as " + used);
}
}  // namespace

void warnSavedValue(const std::string& key, long long read, const std::string& why, long long used) {
  if (!warned().insert(key).second) return;
  tl::log::warning("saved value '" + key + "' is " + std::to_string(read) + ", " + why + "; it reads as " +
                   std::to_string(used));
}

// A key without a row, such as Haptic, is passed through unclamped.
const std::vector<SavedRange>& savedRanges() {
  static const std::vector<SavedRange> rows = {
      intRow(CurrentScene, 1, 1000000),
      intRow(TotalFinishedScenes, 1, kCost),
      intRow(LastLoadedRandom, -1, 1000000),
      intRow(PlayerMoney, 0, kMoney),
      intRow(PlayerCountGunsInChest, 0, kCost),
      intRow(UnitLvl, 0, 1000),
      intRow(UnitCount, 0, 1000),
      intRow(AmountOfDollarsPerOneUnit, 0, kCost),
      intRow(UpgradeCountOfUnits, 0, kCost),
      intRow(UpgradeLvlUnit, 0, kCost),
      intRow(UpgradeCountTime, 0, 1000),
      floatRow(FillImageUpgradeCountUnit, 0, 1),
      floatRow(FillImageUpgradeUnitLvl, 0, 1),
      intRow(RankIcon, 0, 1000),
      intRow(WeaponIcon, 0, 1000),
      floatRow(FillImageBuyWeaponHouse, 0, 1),
      intRow(BuyWeaponHouseCost, 0, kCost),
      intRow(CheckOpenedWeapon, 0, 1),
      intRow(OpenedFirstTime, 0, 1),
      intRow(FreeTimesSniper, 0, 1000000),
  };
  return rows;
}

const SavedRange* savedRangeOf(const std::string& key) {
  for (const SavedRange& r : savedRanges()) {
    if (!r.perInstance) {
      if (key == r.name) return &r;
      continue;
    }
    const std::string prefix = r.name;
    // The length test also rejects a bare prefix and makes the look at the next character valid.
    // "OpenedFirstTime-3" has its digits from index 16; "OpenedFirstTime-" has none and finds no
    // row.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
    // The rest is the instance id: digits after an optional minus sign.
    size_t at = prefix.size() + (key[prefix.size()] == '-' ? 1 : 0);
    if (at < key.size() && std::all_of(key.begin() + static_cast<long>(at), key.end(),
                                       [](unsigned char c) { return std::isdigit(c); }))
      return &r;
  }
  return nullptr;
}

int clampReadInt(const std::string& key, int value) {
  const SavedRange* r = savedRangeOf(key);
  if (!r || r->isFloat) return value;
  // A double holds every 32-bit int exactly, so values in range come back unchanged; a UnitCount
  // of 5000 becomes 1000.
  const int used = static_cast<int>(std::clamp(static_cast<double>(value), r->min, r->max));
  if (used != value) warnOnce(key, std::to_string(value), *r, std::to_string(used));
  return used;
}

float clampReadFloat(const std::string& key, float value, float defaultValue) {
  const SavedRange* r = savedRangeOf(key);
  if (!r || !r->isFloat) return value;
  auto into = [r](float v) { return static_cast<float>(std::clamp(static_cast<double>(v), r->min, r->max)); };
  // NaN is handled apart because `std::clamp` would let it through. The default is clamped too,
  // and the row's minimum stands in when that is also NaN.
  const float used = std::isnan(value) ? (std::isnan(defaultValue) ? static_cast<float>(r->min) : into(defaultValue))
                                       : into(value);
  if (std::isnan(value) || used != value) warnOnce(key, number(value), *r, number(used));
  return used;
}

}  // namespace keys
