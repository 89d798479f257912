/*
 * Each tutorial hint component is tied here to a string name, a one-line description and the
 * members that can be reached by name. The calls are chained: `type` starts an entry, `field` adds
 * a data member and `op` adds a method that can be called by name. Nothing is created or started
 * here; the components do their work in their own start and frame methods.
 */
#include "ui/TutorialTypes.h"

#include "army/UnitsCountupgradeSystem.h"
#include "platform/data/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "territory/ConquerBaseContoller.h"
#include "framework/FrameworkTypes.h"
#include "ui/ChestLootTutorial.h"
#include "ui/ClickTutoralUi.h"
#include "ui/HintMotions.h"
#include "ui/TutorialHandMoveController.h"
#include "ui/UIClickAnimation.h"

namespace game {

// The compiler checks the member pointers but not the strings, so renaming a member leaves its
// registered name as it was. Keep the strings stable, or change whatever refers to them at the
// same time.
void registerTutorialTypes() {
  using H = TutorialHandMoveController;
  // Just the references and the slide time are listed. The timers, computed positions and phase
  // are run-time state, and the distances and the price of 100 are constants of the class. Several
  // fields hold a plain object, so the component it has to carry is named in the description and
  // not enforced by the type.
  tl::reg::type<H>("TutorialHandMoveController",
                   "level 1's guiding hand: to the starter cache, pub 0, the attack zone, then the count pad")
      .field("moneyObj", &H::moneyObj, "the first dollars to pick up (the starter cache)")
      .field("buyHouseObj", &H::buyHouseObj, "pub 0's pay zone (carries PubUnlockController)")
      .field("attackButtonObj", &H::attackButtonObj, "the attack zone (carries ArmyAttackController)")
      .field("upgradeCountObj", &H::upgradeCountObj, "the unit-count pad (carries UnitsCountupgradeSystem)")
      .field("_conquerBaseContoller", &H::_conquerBaseContoller, "the base whose conquest opens the pad's phase")
      .field("image", &H::image, "the hand's image")
      .field("arrowForNavigation", &H::arrowForNavigation, "the screen arrow pointing toward the pad")
      .field("arrowForCountUpgrade", &H::arrowForCountUpgrade, "the marker shown while the pad is on screen")
      .field("player", &H::player, "the leader")
      .field("attackClickHint", &H::attackClickHint, "optional: the click hint on the attack button")
      .field("lerpDuration", &H::lerpDuration, "seconds of one slide");
  // This `lerpDuration` belongs to the chest's hand alone; changing it does not alter the slide of
  // the level 1 hand.
  tl::reg::type<ChestLootTutorial>("ChestLootTutorial", "the chest's hand: leads to the chest while guns are carried")
      .field("chest", &ChestLootTutorial::chest, "the chest as it shows (ChestGunsHandler on it or above it)")
      .field("image", &ChestLootTutorial::image, "the hand's image")
      .field("lerpDuration", &ChestLootTutorial::lerpDuration, "seconds of one sweep");
  tl::reg::type<UIHandMoving>("UIHandMoving", "a hand drawing a line over and over (start panel hint)");
  tl::reg::type<LightEffectRotator>("LightEffectRotator", "a light turning about z on real time (behind a pop-up)")
      .field("direction", &LightEffectRotator::direction, "1 or -1: which way it turns")
      .field("speed", &LightEffectRotator::speed, "degrees a second");
  tl::reg::type<UIStarMoving>("UIStarMoving", "a star put on a region at start")
      .field("region", &UIStarMoving::region, "where the star goes (a rectangle, or a world object)");
  // The entry is kept in a variable because the injection table is added to it in a separate call
  // below.
  auto click = tl::reg::type<ClickTutoralUi>("ClickTutoralUi", "the click hint: a view, then its pulsing marker 0.5 s later")
                   .field("_view", &ClickTutoralUi::_view, "the hint's view")
                   .field("_animator1", &ClickTutoralUi::_animator1, "the pulsing marker, shown 0.5 s after the view")
                   .op("StartAnimation", &ClickTutoralUi::StartAnimation)
                   .op("StopAnimation", &ClickTutoralUi::StopAnimation);
  // The table comes from a static method, so no instance of the hint has to exist yet.
  listInjection(click, ClickTutoralUi::injectionTable());
  // The step length and the growth are constants, so markers can differ in delay and faded alpha
  // but share the 2.8 s cycle.
  tl::reg::type<UIClickAnimation>("UIClickAnimation", "a pulsing tap marker (fades and grows, then comes back)")
      .field("startTime", &UIClickAnimation::startTime, "seconds before the first pulse")
      .field("fading", &UIClickAnimation::fading, "the alpha of the faded phase");
}

}  // namespace game
