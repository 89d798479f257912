#pragma once
// Marks an object as loot in the level data; it has no behaviour of its own.
#include "platform/scene/Component.h"

namespace game {

class LootHandler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "LootHandler"; }
};

}  // namespace game
