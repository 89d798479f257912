#pragma once
// The boot scene's start-up: starts the outside services, sets shadows and 60 frames per second,
// and loads the level the player is on.
#include "framework/InjectedMono.h"

namespace game {

class FirstScene final : public InjectedMono {
 public:
  static constexpr int kTargetFrameRate = 60;
  std::string_view typeName() const override { return "FirstScene"; }

  // Starts the social service (or logs an app activation when it already runs) and the
  // progression tracker.
  void PelkV3();

 protected:
  void onStart() override;

 private:
  tl::Routine bootRoutine();
};

}  // namespace game
