#pragma once
// The end of a barracks level: the level's barracks are below this object. The level is won while
// the player holds every one of them and lost while the enemy does; the check runs every frame in
// every game state, and a loss is set after a win, so it prevails when both would hold. It runs
// after the frame's per-frame hooks, so a barracks taken in a frame decides the level in that
// frame.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "territory/BarracksOwner.h"

namespace territory {

class WinConditionsController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "WinConditionsController"; }

  bool isPlayerWon = false;
  bool isEnemyWon = false;

  // Every barracks among the descendants, taken at start.
  const std::vector<tl::Ref<tl::Component>>& barracks() const { return banditSpawnControllers; }

  struct Verdict {
    bool playerWon = false, enemyWon = false;
  };
  // No barracks at all is neither side's win.
  static Verdict judge(const std::vector<BarracksOwner>& owners);

 protected:
  void onStart() override;
  void onAfterFrame() override;

 private:
  std::vector<tl::Ref<tl::Component>> banditSpawnControllers;
};

}  // namespace territory
