#pragma once
// An enemy base as the rest of the game asks it: whether it has fallen, and the group of guards
// holding it. The army's attack order and a base's barrel hold references of this type; the
// territory's `ConquerBaseContoller` is this component.
#include "platform/scene/Component.h"

namespace game {

class EnemyBase : public tl::Component {
 public:
  // What a reference of this type expects, as the level checks name it.
  static constexpr const char* refKindName = "ConquerBaseContoller";

  virtual bool IsConquered() const = 0;
  virtual tl::GameObject* EnemyParent() const = 0;
};

}  // namespace game
