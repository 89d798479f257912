/*
 * Shows the number broadcast by the spawner's event in a label, then empties it from a per-frame
 * check against game time.
 */
#include "army/AddedUnitsTextShow.h"

#include "army/UnitSpawnController.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphics.h"

namespace army {

void AddedUnitsTextShow::onStart() { UnitSpawnController::PopUpCountOfUnits.add(this, &AddedUnitsTextShow::ShowText); }

void AddedUnitsTextShow::ShowText(int numberOfUnits) {
  tl::Label* l = text.tryGet();
  if (!l) return;
  l->text = "+ " + std::to_string(numberOfUnits);
  hideAt_ = engine().time().time() + kShowSeconds;
}

void AddedUnitsTextShow::onFrame() {
  // The negative mark skips idle frames, so each showing is cleared once.
  if (hideAt_ < 0 || engine().time().time() < hideAt_) return;
  hideAt_ = -1;
  if (tl::Label* l = text.tryGet()) l->text.clear();
}

}  // namespace army
