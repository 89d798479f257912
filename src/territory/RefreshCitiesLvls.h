#pragma once
// The town borders: the numbers of the levels after which a new town begins. Shared by every
// scene that names it.
namespace game {

struct RefreshCitiesLvls {
  int firstTownLvl = 0;
  int secondTownLvl = 0;
};

}  // namespace game
