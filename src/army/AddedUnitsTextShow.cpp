/*
 * Writes the size of a count upgrade into the label whenever the army spawner raises
 * PopUpCountOfUnits; a missing label is skipped.
 */
#include "army/AddedUnitsTextShow.h"

#include "army/UnitSpawnController.h"
#include "platform/ui/Graphics.h"

namespace army {

void AddedUnitsTextShow::onStart() { UnitSpawnController::PopUpCountOfUnits.add(this, &AddedUnitsTextShow::ShowText); }

void AddedUnitsTextShow::ShowText(int numberOfUnits) {
  if (tl::Label* l = text.tryGet()) l->text = "+ " + std::to_string(numberOfUnits);
}

}  // namespace army
