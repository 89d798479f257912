#pragma once
// The army's rank count as the rest of the game asks it: the number of completed unit-count
// upgrades, the main gate of facilities, the exchanger, vehicle pads and the showcase camera. The
// army spawner is this component; a pay zone finds it on the root object of its area.
#include "platform/scene/Component.h"

namespace game {

class ArmyRankSource : public tl::Component {
 public:
  virtual int UpgradeCountTime() const = 0;

  // The spawner on `root`, or nullptr when the area has no army.
  static ArmyRankSource* on(tl::GameObject& root) { return root.getComponent<ArmyRankSource>(); }
  // Its rank count; 0 without a spawner.
  static int rankOf(const ArmyRankSource* spawner) { return spawner ? spawner->UpgradeCountTime() : 0; }
};

}  // namespace game
