#pragma once
// What a gang or squad member asks of a barracks whose bandits on base it fights: the bandits
// still standing there. The barracks implements it.
#include <vector>

#include "platform/scene/Ref.h"

namespace tl {
class GameObject;
}

namespace player {

class BarracksBandits {
 public:
  virtual ~BarracksBandits() = default;
  // Drops bandits that no longer exist and says how many stand at the barracks.
  virtual int CountBanditsOnBase() = 0;
  virtual const std::vector<tl::Ref<tl::GameObject>>& BanditsOnBase() const = 0;
};

}  // namespace player
