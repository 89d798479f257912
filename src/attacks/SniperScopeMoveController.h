#pragma once
// The sniper rifle's scope, active only while the player aims from the sniper post. Putting the
// finger down turns the whole screen into the joystick that swings the camera; lifting it fires
// one shot along the camera's line of sight. The shot pierces: every enemy on the line within
// 100 units gets its own bullet, and takes the damage when that bullet arrives. A shot that hits
// no enemy sends its bullet to whatever the camera looks at.
#include <utility>
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
class Joystick;
class Rect;
class SoundSource;
}  // namespace tl

namespace attacks {

class SniperScopeMoveController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "SniperScopeMoveController"; }

  static constexpr float kShotRange = 100;
  static constexpr float kBulletFlight = 0.35f;
  static constexpr float kAimDeadZone = 0.065f;
  static constexpr float kAimTouchArea = 1280;

  // Level data
  int damage = 350;
  tl::LayerMask _layerMask;
  tl::TemplateRef bullet;
  tl::Ref<tl::GameObject> muzzlePos;
  tl::Ref<tl::SoundSource> sniperShot;
  tl::Ref<tl::Image> joystickBack;     // unset: the joystick's own background
  tl::Ref<tl::Image> joysctickCircle;  // unset: the joystick's own handle

  // Found at start
  tl::Ref<tl::Joystick> variableJoystick;

  // Shots fired since creation.
  int shotsFired() const { return shotsFired_; }

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  void spreadJoystick();
  void restoreJoystick();
  void fire();
  void recoil();
  tl::Rect* touchArea() const;

  // What the joystick looked like before aiming spread it over the screen.
  struct JoystickLook {
    float deadZone = 0.15f;
    bool showsImagesOnDrag = true;
    tl::Vec2 touchArea{256, 256};
    tl::Vec2 anchorMin{0.5f}, anchorMax{0.5f}, anchoredPosition{0.0f}, size{0.0f};
    // The joystick's images and whether each was shown.
    std::vector<std::pair<tl::Ref<tl::Image>, bool>> images;
  };
  bool isSpread_ = false;
  JoystickLook authored_;
  int shotsFired_ = 0;
};

}  // namespace attacks
