#pragma once
// The saved state a player has at the end of the campaign (level 10 won once): the army at its
// top rank (16, its count upgrades used up) and full size (21), the best unit level and weapon
// tier, the weapon house bought, every timed facility bought once, a full chest and the level
// list used up (the next level is one picked at random).
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline const std::vector<std::pair<std::string, int>>& endOfCampaignSave() {
  static const std::vector<std::pair<std::string, int>> keys = {
      {"UpgradeCountTime", 16}, {"UnitCount", 21}, {"amountOfDollarsPerOneUnitPrefs", 0}, {"UpgradeCountOfUnits", 0},
      {"RankIcon", 16}, {"WeaponIcon", 3}, {"UnitLvl", 3}, {"UpgradeLvlUnit", 0}, {"CheckOpenedWeapon", 1},
      {"CurrentScene", 11}, {"TotalFinishedScenes", 11}, {"LastLoadedRandom", 10}, {"PlayerCountGunsInChest", 20},
      {"OpenedFirstTime1", 1}, {"OpenedFirstTime2", 1}, {"OpenedFirstTime3", 1}, {"FreeTimesSniper", 5},
      {"FreeTimesRocket", 5}};
  return keys;
}

}  // namespace testing_support
