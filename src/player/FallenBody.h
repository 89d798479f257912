#pragma once
// What is left of a fallen fighter once its death has played: its visible parts, moved out of
// the fighter into a body of their own that lies `seconds` and then goes. The fighter itself
// goes at once, as it always has, so nothing that counts fighters, holds formation points or
// waits for a squad to empty sees the body; the body blocks nobody (its colliders are off).
#include <string>

#include "platform/scene/Component.h"

namespace player {

class FallenBody final : public tl::Component {
 public:
  std::string_view typeName() const override { return "FallenBody"; }

  // Moves `fighter`'s children into a new body at the fighter's place and pose, destroys the
  // fighter, and schedules the body's end `seconds` later.
  static FallenBody& leave(tl::GameObject& fighter, float seconds);

  const std::string& fighterPath() const { return fighterPath_; }
  float bodySeconds() const { return seconds_; }
  // Game time the body has lain.
  double lyingFor() const;

 private:
  std::string fighterPath_;
  float seconds_ = 0;
  double since_ = 0;
};

}  // namespace player
