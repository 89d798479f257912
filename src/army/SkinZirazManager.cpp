/*
 * Polls the rank count through GetUpgradeRankTime and switches the child models when it changes;
 * onStart collects the children first, as showSkin indexes that list.
 */
#include "army/SkinZirazManager.h"

#include "army/UnitSpawnController.h"

namespace army {

void SkinZirazManager::onStart() {
  skins.clear();
  for (tl::GameObject* child : gameObject().children()) skins.emplace_back(child);
  showSkin(UnitSpawnController::GetUpgradeRankTime());
}

void SkinZirazManager::onFrame() {
  if (const int n = UnitSpawnController::GetUpgradeRankTime(); n != previousSkin) showSkin(n);
}

void SkinZirazManager::showSkin(int n) {
  previousSkin = currentSkin = n;
  // With no children the loop body does not run, so back() is not reached on an empty list.
  const int count = static_cast<int>(skins.size());
  for (int i = 0; i < count; ++i) {
    if (tl::GameObject* skin = skins[static_cast<size_t>(i)].tryGet()) skin->setActive(i == n);
    if (n >= count) {
      // Past the last skin: the last one stands for every higher rank.
      if (tl::GameObject* last = skins.back().tryGet()) last->setActive(true);
      break;
    }
  }
}

}  // namespace army
