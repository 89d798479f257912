#pragma once
// The tap-to-start menu over a level that is already running (the game state stays `Game`). One
// frame after the level starts it shows its panel; the first release of the pointer (a tap, the
// end of a drag or a stick let go) hides it, raises `StartMenu::OnStartLevel` on the scene's
// signal bus and deactivates the menu's object, which ends its checks.
//
// The menu is shown only where the run asks for it: at the first level of a run in the window,
// and in headless runs started with --menu (`showAtFirstLevel`). Elsewhere the menu does not show
// and the level is started by itself one frame in, so `OnStartLevel` is raised in every level.
#include "framework/InjectedMono.h"
#include "platform/scene/Ref.h"

namespace game {

class StartMenu final : public InjectedMono {
 public:
  // Raised once per level when the level starts.
  struct OnStartLevel : ISignal {};

  std::string_view typeName() const override { return "StartMenu"; }

  // Set by the run (window, or --menu): the next level scene to start shows the menu. The first
  // menu that starts takes it, so later levels of the same run start without one.
  static bool showAtFirstLevel;
  static void resetStatics() { showAtFirstLevel = false; }

  // Level data
  tl::Ref<tl::GameObject> _view;
  bool IsTap = true;
  // Optional: pressed in (squashed) for a moment before the level starts.
  tl::Ref<tl::GameObject> _squashObject;

  // Starts the level; called by the per-frame check on a release.
  void OnClick();
  // The panel is up and waits for the tap.
  bool isShowing() const;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine showAfterAFrame();
  tl::Routine squashThenStart();
  void startLevel();

  bool shows_ = false;     // this level shows the menu
  bool tapped_ = false;    // a tap is being answered
  bool started_ = false;   // OnStartLevel has been raised
};

}  // namespace game
