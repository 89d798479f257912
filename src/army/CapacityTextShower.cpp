/*
 * Polls the spawner on the root object and rewrites the label when the count differs from the last
 * one shown.
 */
#include "army/CapacityTextShower.h"

#include "army/UnitSpawnController.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Graphics.h"

namespace army {

int CapacityTextShower::capacity() const {
  auto* s = dynamic_cast<UnitSpawnController*>(_unitSpawnController.tryGet());
  return s ? s->CountOfUnits() : 0;
}

void CapacityTextShower::show(int count) {
  previousLength = count;
  if (tl::Label* l = label.tryGet()) l->text = "CAPACITY " + std::to_string(count);
}

void CapacityTextShower::checkMax(int count) {
  auto* s = dynamic_cast<UnitSpawnController*>(_unitSpawnController.tryGet());
  // An empty list means the spawner has not collected its positions yet; without this test a count
  // of 0 would pass for the maximum.
  if (!s || s->SquadPoses().empty() || count != static_cast<int>(s->SquadPoses().size())) return;
  if (tl::Image* icon = countImageIcon.tryGet()) icon->setEnabled(false);
  if (tl::GameObject* max = textMaxObj.tryGet()) max->setActive(true);
}

void CapacityTextShower::onStart() {
  label = gameObject().getComponent<tl::Label>();
  if (tl::GameObject* root = gameObject().root()) _unitSpawnController = root->getComponent<UnitSpawnController>();
  show(capacity());
  startRoutine(checkAfterFrame(), "CheckCapacityMax");
}

tl::Routine CapacityTextShower::checkAfterFrame() {
  // The spawner fills SquadPoses in its own onStart, which may run after this one, so the first
  // comparison waits a frame.
  co_await tl::nextFrame();
  checkMax(capacity());
}

void CapacityTextShower::onFrame() {
  const int count = capacity();
  if (count == previousLength) return;
  show(count);
  checkMax(count);
}

}  // namespace army
