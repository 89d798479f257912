#pragma once
// A unit's set of weapon models, one per reforge level, as the reforger's hand-out hands them: it
// shows the model of the reforged level once, the first time the unit walks past.
#include <vector>

#include "platform/scene/Ref.h"

namespace tl {
class GameObject;
}

namespace facilities {

class ReforgeableWeapons {
 public:
  virtual ~ReforgeableWeapons() = default;
  virtual const std::vector<tl::Ref<tl::GameObject>>& Weapons() const = 0;
  virtual bool IsTakenWeapon() const = 0;
  virtual void SetIsTakenWeapon(bool value) = 0;
};

}  // namespace facilities
