#pragma once
// Flies the camera over to a facility that has just become available, holds it there for 1.5 s
// and gives the camera back the target and offset it had. After each count upgrade the new rank
// picks what is shown (the reforger at 3, the exchanger at 4, the motorbike at 7, the car at 9,
// the sniper towers at 10 and 11); at the start of the first three levels it waits for the pub
// purchase that opens the rocket launcher (at `minometLvl`) or the sniper post and shows that.
// While a showcase runs the joystick is held still (the fights go on); a win or a loss ends it at
// once, camera back.
#include "facilities/FacilitySettings.h"
#include "framework/ArmyRank.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace player {
class CameraFollowing;
}

namespace facilities {

class CameraShowUnlockedUtilites final : public tl::Component {
 public:
  std::string_view typeName() const override { return "CameraShowUnlockedUtilites"; }

  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kOpeningDelay = 0.5f;
  static constexpr tl::Vec3 kShowOffset{0.0f, 20.0f, -10.0f};

  // Level data
  tl::SettingsRef<BaseUtilitesLvlsUnlocking> _baseUtilitesLvlsUnlocking;
  tl::Ref<tl::GameObject> motoBike;
  tl::Ref<tl::GameObject> reforger;
  tl::Ref<tl::GameObject> _valuteChanger;
  tl::Ref<tl::GameObject> minomet;     // the rocket launcher's pay zone: inactive once opened
  tl::Ref<tl::GameObject> sniperPost;  // the sniper post's pay zone: inactive once opened
  tl::Ref<tl::GameObject> car;
  tl::Ref<tl::GameObject> sniperTowerOne;
  tl::Ref<tl::GameObject> sniperTowerTwo;

  int sceneNumber = 0;

  // Starts the rank showcase; the army calls it once a count upgrade has raised its rank.
  void SetCameraOnTarget();
  bool IsShowing() const { return isShowing; }
  // What the rank showcase points the camera at for this rank count (null: nothing moves), and
  // whether it changes the offset too.
  tl::GameObject* targetForRank(int rankCount, bool& changesOffset) const;

 protected:
  void onStart() override;
  void onFrame() override;
  void onDisable() override;

 private:
  tl::Routine rankShowcase();
  tl::Routine openingShowcase();
  bool findCamera();
  void begin();
  void show(tl::GameObject* target, bool changesOffset);
  void end();

  tl::Ref<player::CameraFollowing> _cameraFollowing;
  tl::Ref<game::ArmyRankSource> _spawnController;
  tl::Ref<tl::GameObject> rememberedTarget;
  tl::Ref<tl::GameObject> openedZone;
  tl::Vec3 rememberedOffset{0.0f};
  bool isShowing = false;
  tl::RoutineHandle showcase;
};

}  // namespace facilities
