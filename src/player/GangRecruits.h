#pragma once
// Bandits placed in a level that join its gang on the level's first frame: the first child as the
// head bandit, the others as followers. Levels without barracks start their gang this way.
#include "platform/scene/Component.h"

namespace player {

class PlayerManager;

class GangRecruits : public tl::Component {
 public:
  std::string_view typeName() const override { return "GangRecruits"; }

  tl::Ref<PlayerManager> gang;

 protected:
  void onFrame() override;
};

}  // namespace player
