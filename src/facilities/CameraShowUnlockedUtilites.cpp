/*
 * Lends the player's camera to a facility and takes it back. Two routines do this, one at level
 * start and one after a rank rise, and both go through begin, show, a timed wait and end. begin
 * stores the camera's target and offset and end puts them back, so the two must stay paired. The
 * routines share one handle, so starting the rank routine also drops an opening routine that is
 * still waiting.
 */
#include "facilities/CameraShowUnlockedUtilites.h"

#include "framework/ArmyRank.h"
#include "framework/SharedFacts.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Scene.h"
#include "player/CameraFollowing.h"

namespace facilities {

namespace {
bool inPlay() { return game::currentGameState == game::GameState::Game; }
bool active(const tl::Ref<tl::GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

// A null result, from an unlisted rank or an empty reference, makes the rank routine stop before
// it touches the camera. Rank 4 gives _valuteChanger with changesOffset false, so the camera turns
// to it at its present offset; rank 7 gives motoBike with the flag true.
tl::GameObject* CameraShowUnlockedUtilites::targetForRank(int rankCount, bool& changesOffset) const {
  changesOffset = true;
  switch (rankCount) {
    case 3: return reforger.tryGet();
    case 4: changesOffset = false; return _valuteChanger.tryGet();
    case 7: return motoBike.tryGet();
    case 9: return car.tryGet();
    case 10: return sniperTowerOne.tryGet();
    case 11: return sniperTowerTwo.tryGet();
    default: changesOffset = false; return nullptr;
  }
}

bool CameraShowUnlockedUtilites::findCamera() {
  if (!_cameraFollowing) _cameraFollowing = scene().findObjectOfType<player::CameraFollowing>();
  return static_cast<bool>(_cameraFollowing);
}

void CameraShowUnlockedUtilites::begin() {
  player::CameraFollowing* camera = _cameraFollowing.tryGet();
  if (!camera) return;
  rememberedTarget = camera->CurrentTarget();
  rememberedOffset = camera->Offset();
  isShowing = true;
  if (tl::Joystick* stick = tl::Joystick::find(scene())) stick->setHeld(true);
}

void CameraShowUnlockedUtilites::show(tl::GameObject* target, bool changesOffset) {
  player::CameraFollowing* camera = _cameraFollowing.tryGet();
  if (!camera || !target) return;
  camera->setCurrentTarget(target);
  if (changesOffset) camera->setOffset(kShowOffset);
}

void CameraShowUnlockedUtilites::end() {
  // The flag makes a second call do nothing, which matters because the routines, onFrame,
  // onDisable and SetCameraOnTarget can all end the same showing.
  if (!isShowing) return;
  isShowing = false;
  if (player::CameraFollowing* camera = _cameraFollowing.tryGet()) {
    camera->setCurrentTarget(rememberedTarget.tryGet());
    camera->setOffset(rememberedOffset);
  }
  if (tl::Joystick* stick = tl::Joystick::find(scene())) stick->setHeld(false);
}

void CameraShowUnlockedUtilites::SetCameraOnTarget() {
  if (!findCamera()) return;
  if (showcase) stopRoutine(showcase);
  // Restores the camera first; otherwise begin would remember the previous facility as the target
  // to return to.
  end();
  showcase = startRoutine(rankShowcase(), "rank showcase");
}

tl::Routine CameraShowUnlockedUtilites::rankShowcase() {
  sceneNumber = scene().buildIndex();
  bool changesOffset = false;
  tl::GameObject* target = targetForRank(game::ArmyRankSource::rankOf(_spawnController.tryGet()), changesOffset);
  // A rank that opens nothing leaves the camera and the stick alone.
  if (!target) co_return;
  begin();
  show(target, changesOffset);
  co_await tl::waitSeconds(kShowSeconds);
  end();
}

tl::Routine CameraShowUnlockedUtilites::openingShowcase() {
  co_await tl::waitSeconds(kOpeningDelay);
  if (!findCamera()) co_return;
  sceneNumber = scene().buildIndex();
  if (sceneNumber > 3) co_return;
  const bool rocketLevel = _baseUtilitesLvlsUnlocking && sceneNumber == _baseUtilitesLvlsUnlocking->minometLvl;
  openedZone = nullptr;
  // The launcher comes first when both zones are active. If minometLvl is 2, scene 2 follows
  // minomet and scene 3 follows sniperPost, provided that zone is active at this moment.
  if (rocketLevel && active(minomet)) openedZone = minomet;
  else if (active(sniperPost)) openedZone = sniperPost;
  if (openedZone) {
    // The zone turns inactive when the pub purchase opens its facility. (Only trivially copied
    // captures in a routine's waits: the condition is kept in the routine's frame.)
    co_await tl::waitWhile([this] { return active(openedZone); });
    co_await tl::waitSeconds(kOpeningDelay);
    begin();
    show(openedZone.tryGet(), true);
    co_await tl::waitSeconds(kShowSeconds);
    end();
  }
  // With nothing to show the camera and the stick are left alone.
}

void CameraShowUnlockedUtilites::onStart() {
  _spawnController = game::ArmyRankSource::on(*gameObject().root());
  showcase = startRoutine(openingShowcase(), "opening showcase");
}

void CameraShowUnlockedUtilites::onFrame() {
  if (!isShowing) return;
  // isShowing is still false while the opening routine waits for its zone, so leaving play cuts
  // short a showing but not that wait.
  if (!inPlay()) {
    if (showcase) stopRoutine(showcase);
    end();
  }
}

void CameraShowUnlockedUtilites::onDisable() { end(); }

}  // namespace facilities
