/*
 * Takes a level through its start, one way only. `onStart` decides whether the menu is shown, a
 * routine then opens the panel or starts the level one frame later, and a tap starts it directly
 * or after the squash. All these paths end in `startLevel`, where `started_` lets the signal out
 * once.
 */
#include "ui/StartMenu.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Rect.h"

namespace game {

bool StartMenu::showAtFirstLevel = false;

namespace {
// Registered during static initialisation, so a reset of the statics also drops a request that no
// menu has taken.
const bool registered = [] {
  tl::statics::registerReset("StartMenu.showAtFirstLevel", [] { StartMenu::resetStatics(); });
  return true;
}();

constexpr double kSquashSeconds = 0.2;
}  // namespace

void StartMenu::onStart() {
  // A menu in the boot scene, build index 0, leaves the request set for the level that follows.
  shows_ = showAtFirstLevel && engine().activeBuildIndex() >= 1;
  if (shows_) showAtFirstLevel = false;
  startRoutine(showAfterAFrame(), "StartMenu.show");
}

tl::Routine StartMenu::showAfterAFrame() {
  co_await tl::nextFrame();
  // A tap can arrive during the waited frame; without this check the panel would open over a level
  // already starting.
  if (started_ || tapped_) co_return;
  if (!shows_) {
    startLevel();
    co_return;
  }
  if (tl::GameObject* view = _view.tryGet()) view->setActive(true);
  else tl::log::warning("StartMenu on '" + gameObject().name() + "': _view is not set");
}

bool StartMenu::isShowing() const {
  const tl::GameObject* view = _view.tryGet();
  return !started_ && view && view->activeInHierarchy();
}

void StartMenu::onFrame() {
  if (IsTap && tl::Input::of(engine()).pointerReleased()) OnClick();
}

void StartMenu::OnClick() {
  if (started_ || tapped_) return;
  // Set before the squash begins, so a second release during its 0.2 s cannot start another one.
  tapped_ = true;
  if (!_squashObject) {
    startLevel();
    return;
  }
  startRoutine(squashThenStart(), "StartMenu.squash");
}

tl::Routine StartMenu::squashThenStart() {
  // Pressed in and back out on real time, so a paused game starts as well.
  if (tl::GameObject* squash = _squashObject.tryGet())
    if (tl::Rect* rect = squash->getComponent<tl::Rect>()) {
      // Shrinks to 0.9 of the authored scale in 0.1 s; the second yoyo loop brings it back in
      // another 0.1 s.
      const tl::Vec2 scale = rect->localScale;
      tl::tween::tweenVec2(*rect, [rect] { return rect->localScale; }, [rect](tl::Vec2 v) { rect->localScale = v; },
                    scale * 0.9f, static_cast<float>(kSquashSeconds / 2))
          .setLoops(2, tl::LoopType::Yoyo)
          .setUnscaled();
    }
  const double until = engine().time().unscaledTime() + kSquashSeconds;
  co_await tl::waitUntil([this, until] { return engine().time().unscaledTime() >= until; });
  startLevel();
}

void StartMenu::startLevel() {
  if (started_) return;
  // Set before the signal is fired, so a handler that calls back into the menu finds the level
  // started.
  started_ = true;
  if (SignalBus* bus = signalBus()) bus->Fire(OnStartLevel{});
  else tl::log::warning("StartMenu on '" + gameObject().name() + "': no signal bus to raise OnStartLevel on");
  if (tl::GameObject* view = _view.tryGet()) view->setActive(false);
  gameObject().setActive(false);
}

}  // namespace game
