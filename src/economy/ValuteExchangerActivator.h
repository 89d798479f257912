#pragma once
// Shows the exchanger once a pub has been bought in this load of the level and the army rank
// count has reached rankLvlToActivate; from then on it stays shown for the rest of the level. The
// rank count is the army spawner's on the root object; a home without a spawner reads the saved
// count, which the spawner writes the moment it changes.
#include "framework/ArmyRank.h"
#include "platform/scene/Component.h"

namespace game {

class ValuteExchangerActivator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ValuteExchangerActivator"; }

  // Level data
  tl::Ref<tl::GameObject> valuteChanger;
  int rankLvlToActivate = 4;

  bool isActivated = false;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  int rankCount() const;
  tl::Ref<ArmyRankSource> _spawnController;
};

}  // namespace game
