#pragma once
// The busy marker on every fighter that the other side may pick as a target: set when some
// opponent has chosen this fighter. Markers are cleared only wholesale, by the side that reads them.
#include "platform/scene/Component.h"

namespace player {

class BusyBanditChecker : public tl::Component {
 public:
  std::string_view typeName() const override { return "BusyBanditChecker"; }

  bool isFighting = false;

  bool IsFighting() const { return isFighting; }
  void setIsFighting(bool v) { isFighting = v; }
};

}  // namespace player
