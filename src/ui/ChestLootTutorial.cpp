/*
 * Drives the hand that teaches the player to put carried guns into the chest. Each frame compares
 * the guns carried with the guns in the chest: carrying some shows and moves the hand, and a rise
 * in the chest's count ends the lesson. The baseline for that rise is set when the hand appears
 * and is shared by the carrying and the empty-handed branch.
 */
#include "ui/ChestLootTutorial.h"

#include <algorithm>

#include "economy/ChestGunsHandler.h"
#include "economy/LevelWallets.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace game {

bool ChestLootTutorial::completedBefore() { return savedState().get(keys::TutorialChestDone, 0) == 1; }

void ChestLootTutorial::onStart() {
  rect_ = getComponent<tl::Rect>();
  if (const tl::Rect* r = rect_.tryGet()) {
    const tl::Vec3 at = r->screenPosition();
    firstPos = {at.x, at.y};
  }
  if (const tl::GameObject* c = chest.tryGet()) _chestGunsHandler = c->getComponentInParent<ChestGunsHandler>();
  setHandShown(false);
  if (completedBefore()) gameObject().setActive(false);
}

// Switches only the image; the object itself stays active until the lesson ends.
void ChestLootTutorial::setHandShown(bool shown) {
  if (tl::Image* i = image.tryGet()) i->setEnabled(shown);
}

// With `learnt` false nothing is saved, so the hand can return on a later load.
void ChestLootTutorial::endForGood(bool learnt) {
  setHandShown(false);
  if (learnt) savedState().set(keys::TutorialChestDone, 1);
  gameObject().setActive(false);
}

void ChestLootTutorial::onFrame() {
  const tl::GameObject* c = chest.tryGet();
  if (!c || !c->activeInHierarchy()) return;
  const ChestGunsHandler* handler = _chestGunsHandler.tryGet();
  const int inChest = handler ? handler->GunMoneyInChest() : 0;
  if (const tl::Camera* camera = tl::Camera::main(scene())) {
    const tl::Vec3 s = camera->worldToScreenPoint(c->position());
    moneyPos = {s.x, s.y};
  }
  if (GunMoneySystem::CountOfGunMoney() > 0) {
    if (!isGotGuns) {
      isGotGuns = true;
      // With 5 guns in the chest now and 2 then taken out, the baseline drops to 3, and a count of
      // 4 ends the lesson.
      gunsInChestWhenShown_ = inChest;
      setHandShown(true);
    } else if (inChest > gunsInChestWhenShown_) {
      endForGood(true);
      return;
    }
    // Guns taken out of the chest meanwhile lower the count that putting some in must beat.
    gunsInChestWhenShown_ = std::min(gunsInChestWhenShown_, inChest);
    if (tl::Rect* r = rect_.tryGet()) {
      if (timeElapsed < lerpDuration) {
        const tl::Vec3 at = r->screenPosition();
        const tl::Vec2 current(at.x, at.y);
        // The fraction applies to the distance still left, not to the whole way from home, so the
        // steps compound: 0.875 s into a 1.75 s sweep, a single frame covers half of what remains.
        r->setScreenPosition(current + (moneyPos - current) * std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f));
        timeElapsed += engine().time().deltaTime();
      } else {
        timeElapsed = 0;
        r->setScreenPosition(firstPos);
      }
    }
    return;
  }
  if (isGotGuns) {
    setHandShown(false);
    isGotGuns = false;
    // The last guns carried went into the chest.
    if (inChest > gunsInChestWhenShown_) {
      endForGood(true);
      return;
    }
  }
  if (inChest > kGunsThatEndIt) endForGood(false);
}

}  // namespace game
