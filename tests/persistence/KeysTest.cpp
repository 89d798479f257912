/*
 * Guards the names under which values are saved: the exact text of a prefix joined with an id, and
 * the uniqueness of names in the catalogue. Since nothing separates prefix and id, fixed keys are
 * also compared with what a prefix plus a number could spell.
 */
#include <gtest/gtest.h>

#include <set>

#include "persistence/Keys.h"

namespace {

TEST(Keys, PerInstanceKeysAppendTheDecimalIdWithoutASeparator) {
  const struct {
    std::string key, expected;
  } cases[] = {
      {keys::keyFor(keys::OpenedFirstTime, 12), "OpenedFirstTime12"},
      {keys::keyFor(keys::CheckOpenedPub, 0), "CheckOpenedPub0"},
      {keys::keyFor(keys::FillImagePubRing, 3), "FillImagePubRing3"},
      {keys::keyFor(keys::BuySniperTowerCost, -4), "BuySniperTowerCost-4"},
      {keys::keyFor("PubLvlPrefs", 2147483647), "PubLvlPrefs2147483647"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(Keys, NoTwoCatalogueEntriesShareAName) {
  std::set<std::string> seen;
  for (const auto& e : keys::catalogue()) {
    EXPECT_FALSE(std::string(e.name).empty());
    EXPECT_TRUE(seen.insert(e.name).second) << "duplicate key " << e.name;
  }
  // A per-instance prefix must not make a fixed key ambiguous ("X" + id never equals a fixed key).
  for (const auto& p : keys::catalogue()) {
    if (!p.perInstance) continue;
    for (const auto& f : keys::catalogue()) {
      if (f.perInstance) continue;
      std::string fixed = f.name, prefix = p.name;
      if (fixed.rfind(prefix, 0) != 0 || fixed.size() == prefix.size()) continue;
      std::string rest = fixed.substr(prefix.size());
      // With a prefix "Pub", a fixed key "Pub12" leaves "12" and collides, while "PubLevel" leaves
      // "Level" and passes.
      bool digits = rest.find_first_not_of("-0123456789") == std::string::npos;
      EXPECT_FALSE(digits) << fixed << " collides with " << prefix << " + id";
    }
  }
}

}  // namespace
