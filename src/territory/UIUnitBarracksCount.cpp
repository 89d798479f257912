/*
 * Shows how many bandits stand at a barracks against its limit, such as "3 / 10", and rebuilds the
 * text only when the count changes.
 */
#include "territory/UIUnitBarracksCount.h"

#include "platform/core/Log.h"
#include "platform/ui/Graphics.h"
#include "territory/BanditSpawnController.h"

namespace territory {

void UIUnitBarracksCount::onStart() {
  _banditSpawnController = gameObject().getComponentInParent<BanditSpawnController>();
  label_ = getComponent<tl::Label>();
  if (!_banditSpawnController || !label_) {
    tl::log::warning(gameObject().path() + ": UIUnitBarracksCount needs a barracks among its parents and a Label beside it");
    return;
  }
  // Stored before the first show, so onFrame has a count to compare with.
  previousnumberOfBanditsOnBase = static_cast<int>(_banditSpawnController->BanditsOnBase().size());
  show(previousnumberOfBanditsOnBase);
}

void UIUnitBarracksCount::onFrame() {
  const BanditSpawnController* spawner = _banditSpawnController.tryGet();
  // Quietly skips a label whose set-up failed; the warning was given once at start.
  if (!spawner || !label_) return;
  const int count = static_cast<int>(spawner->BanditsOnBase().size());
  if (count == previousnumberOfBanditsOnBase) return;
  previousnumberOfBanditsOnBase = count;
  show(count);
}

// Callers check the barracks first, since its limit is read here without a test.
void UIUnitBarracksCount::show(int count) {
  if (tl::Label* label = label_.tryGet())
    label->text = std::to_string(count) + " / " + std::to_string(_banditSpawnController->LimitCount());
}

}  // namespace territory
