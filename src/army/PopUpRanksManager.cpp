/*
 * Switches the pop-up and the time scale together, driven by the spawner's PopUpRank hook.
 */
#include "army/PopUpRanksManager.h"

#include "army/UnitSpawnController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"

namespace army {

void PopUpRanksManager::onStart() { startRoutine(startUp(), "PopUpRanks"); }

tl::Routine PopUpRanksManager::startUp() {
  UnitSpawnController::PopUpRank.add(this, [this] { PopUpZirazNextRank(); });
  // Read before a pop-up can set the scale to 0, since closing gives this value back.
  previousTime = engine().time().timeScale();
  co_await tl::nextFrame();
  if (tl::GameObject* popUp = popUpUIImage.tryGet()) popUp->setActive(false);
}

void PopUpRanksManager::PopUpZirazNextRank() {
  // One call toggles, so raising PopUpRank while the pop-up is open closes it.
  isPressed = !isPressed;
  if (tl::GameObject* popUp = popUpUIImage.tryGet()) popUp->setActive(isPressed);
  engine().time().setTimeScale(isPressed ? 0.0f : previousTime);
}

void PopUpRanksManager::onDestroy() {
  // Leaving the level with the pop-up open must not leave the next one paused.
  if (isPressed) engine().time().setTimeScale(previousTime);
}

}  // namespace army
