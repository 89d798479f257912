#pragma once
// An arrow over a pub (or another place to go) that bobs 2 units back and forth along one world
// axis, for ever.
#include <string>

#include "platform/scene/Component.h"

namespace facilities {

class ArrowPubAnimator final : public tl::Component {
 public:
  static constexpr float kDistance = 2;
  static constexpr float kDuration = 0.75f;
  std::string_view typeName() const override { return "ArrowPubAnimator"; }

  // Level data: along the world X axis when set, else along Z.
  bool isForPub = false;

 protected:
  void onStart() override;
};

}  // namespace facilities
