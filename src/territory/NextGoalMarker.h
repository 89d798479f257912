#pragma once
// Shows the player where to go next. The next goal is, on a barracks level (one with a
// WinConditionsController), the barracks nearest the leader that the player does not hold; on a
// base level, the first base of the army's attack order that is not yet conquered, or else the
// nearest base not yet conquered. Over the goal floats a world marker (a chevron made from
// `beacon`, bobbing above the goal's building); while the goal is off the screen, the HUD arrow on
// this object stands at the screen edge on the goal's side and points at it. With nothing left to
// take (the flag has its own arrow then), outside the game state Game, or while this HUD object is
// hidden, both are hidden.
//
// It sits on a screen-space arrow image (the "arrow" sprite points along its rectangle's down
// direction). The goals are gathered once at start; each frame costs one pass over them and one
// projection.
#include <vector>

#include "framework/EnemyBase.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Camera;
class Image;
class Rect;
}  // namespace tl

namespace territory {

class BanditSpawnController;
class ConquerBaseContoller;

class NextGoalMarker final : public tl::Component {
 public:
  std::string_view typeName() const override { return "NextGoalMarker"; }

  // Level data
  tl::TemplateRef beacon;         // the world marker, made once at start
  float beaconClearance = 1.5f;   // units between the top of the goal's building and the marker
  float beaconBob = 0.8f;         // units the marker rises and falls
  float beaconBobPeriod = 1.2f;   // seconds of one rise and fall
  float edgeInset = 90;           // reference pixels between the arrow and the sides and bottom
  float topInset = 320;           // reference pixels between the arrow and the top (the wallets)

  // The goal being shown (nullptr with nothing left to take): a base's or a barracks' object.
  tl::GameObject* goal() const { return goal_.tryGet(); }
  // The world point the marker and the arrow lead to.
  tl::Vec3 goalPoint() const { return goalPoint_; }
  tl::GameObject* beaconObject() const { return beacon_.tryGet(); }
  bool beaconShown() const;
  bool arrowShown() const;
  // This frame's work: chooses the goal and places the marker and the arrow (after each frame).
  void refresh();

 protected:
  void onStart() override;
  void onAfterFrame() override;
  void onDisable() override;

 private:
  // Units a barracks must be nearer to the leader than the one shown to take its place, so that
  // two barracks about as far away do not take turns.
  static constexpr float kSwitchMargin = 3;
  // Reference pixels inside the screen's border a goal must be to count as on screen.
  static constexpr float kOnScreenMargin = 40;

  void gatherGoals();
  tl::GameObject* chooseGoal() const;
  tl::GameObject* nearestBarracks(const tl::Vec3& from) const;
  void takeGoal(tl::GameObject* goal);
  void placeBeacon();
  void placeArrow();
  void hide();

  bool barracksLevel = false;
  std::vector<tl::Ref<game::EnemyBase>> attackOrder;
  std::vector<tl::Ref<ConquerBaseContoller>> bases;
  std::vector<tl::Ref<BanditSpawnController>> barracks;

  tl::Ref<tl::GameObject> leader;
  tl::Ref<tl::Camera> camera;
  tl::Ref<tl::Rect> arrowRect;
  tl::Ref<tl::Image> arrowImage;
  tl::Ref<tl::GameObject> beacon_;
  tl::Ref<tl::GameObject> goal_;
  tl::Vec3 goalPoint_{0.0f};
  float goalTop = 0;
};

}  // namespace territory
