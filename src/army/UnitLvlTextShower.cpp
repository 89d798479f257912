/*
 * Polls the spawner on the root object each frame and rewrites the label only when the level
 * differs from the one shown last.
 */
#include "army/UnitLvlTextShower.h"

#include "army/UnitSpawnController.h"
#include "framework/SaturatingMath.h"
#include "platform/ui/Graphics.h"

namespace army {

int UnitLvlTextShower::shownLevel() const {
  auto* s = dynamic_cast<UnitSpawnController*>(_unitSpawnController.tryGet());
  // Stored level 0 shows as LVL 1; a missing spawner counts as level 0 too.
  return game::addSat(s ? s->UpgradeUnitLvl() : 0, 1);
}

void UnitLvlTextShower::show(int lvl) {
  previousLvl = lvl;
  if (tl::Label* l = label.tryGet()) l->text = "LVL " + std::to_string(lvl);
}

void UnitLvlTextShower::onStart() {
  label = gameObject().getComponent<tl::Label>();
  if (tl::GameObject* root = gameObject().root()) _unitSpawnController = root->getComponent<UnitSpawnController>();
  show(shownLevel());
}

void UnitLvlTextShower::onFrame() {
  if (const int lvl = shownLevel(); lvl != previousLvl) show(lvl);
}

}  // namespace army
