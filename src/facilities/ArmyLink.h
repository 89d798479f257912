#pragma once
// How the pay zones read the army of their home area: the army spawner on the root object of a
// zone's hierarchy, its rank count (the number of completed unit-count upgrades) and whether the
// current level's unit-count upgrades are maxed. The army fills these in when its types are
// registered; without an army a zone sees no spawner, rank 0 and "not maxed".
#include <functional>

namespace tl {
class Component;
class GameObject;
}  // namespace tl

namespace facilities {

struct ArmyLink {
  inline static std::function<tl::Component*(tl::GameObject& root)> spawnerOn;
  inline static std::function<int(const tl::Component& spawner)> rankOf;
  inline static std::function<bool()> countUpgradesMaxed;

  static tl::Component* spawner(tl::GameObject& root) { return spawnerOn ? spawnerOn(root) : nullptr; }
  static int rank(const tl::Component* spawner) { return spawner && rankOf ? rankOf(*spawner) : 0; }
  static bool maxed() { return countUpgradesMaxed && countUpgradesMaxed(); }
};

}  // namespace facilities
