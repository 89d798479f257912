#pragma once
// The end of a base level. The level's bases are this object's children (and nothing else). While
// every one of them is conquered the level's flags may be used: AllowToUseFlag is raised once a
// frame, and each flag subscribed to it switches itself on. A lost level stops the check.
//
// The check runs after the frame's per-frame hooks, so a base that falls in a frame opens the flag
// in that same frame, whichever of the two the frame reaches first.
#include <vector>

#include "framework/StaticHook.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace territory {

class ConquerBaseContoller;

class WinConditionController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "WinConditionController"; }

  // Raised every frame while every base is conquered; reset when a controller is made. Each
  // subscriber is kept with its owner, so a flag of an unloaded scene is never reached.
  static game::StaticHook<void()> AllowToUseFlag;

  bool isWon = false;

  const std::vector<tl::Ref<ConquerBaseContoller>>& bases() const { return _conquerBaseContollers; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onAfterFrame() override;

 private:
  std::vector<tl::Ref<ConquerBaseContoller>> _conquerBaseContollers;
};

}  // namespace territory
