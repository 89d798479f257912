// Level data names for the tween components.
#include "platform/data/Registry.h"
#include "platform/tween/MoveTween.h"

namespace tl {

// Ties strings to C++ enum values and to member pointers of MoveTween, through the registry's
// enumeration and type calls. The strings stand apart from the C++ identifiers, so renaming a
// member leaves its data name as it was, while changing a string changes the name itself.
void registerTweenTypes() {
  // A curve gets a name here only by being listed, so a value added to Ease needs its own pair.
  reg::enumeration<Ease>("Ease", {{"OutQuad", Ease::OutQuad},
                                  {"Linear", Ease::Linear},
                                  {"InSine", Ease::InSine},
                                  {"OutCubic", Ease::OutCubic},
                                  {"InOutElastic", Ease::InOutElastic},
                                  {"InFlash", Ease::InFlash}});
  reg::enumeration<LoopType>("LoopType",
                             {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
  // The meaning of `to` depends on `relative`: with 5, a move from 3 ends at 5, or at 8 when
  // relative.
  reg::type<MoveTween>("MoveTween", "moves its object to a point when it starts, with an ease and loops")
      .field("to", &MoveTween::to, "end point, or the distance moved when relative")
      .field("duration", &MoveTween::duration, "seconds one loop takes")
      .field("delay", &MoveTween::delay, "seconds before the move begins")
      .field("ease", &MoveTween::ease, "easing curve")
      .field("loops", &MoveTween::loops, "number of loops; -1 loops forever")
      .field("loopType", &MoveTween::loopType, "Restart, Yoyo or Incremental")
      .field("relative", &MoveTween::relative, "`to` is a distance from the start");
}

}  // namespace tl
