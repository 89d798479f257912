#pragma once
// The chest's guiding hand: while the player carries guns and the chest stands, the hand sweeps
// from its home toward the chest, faster and faster, every `lerpDuration` seconds; with no guns
// carried it hides. Once guns go into the chest while the hand shows, the lesson is learnt: the
// hand goes for good and "TutorialChestDone" keeps it away from later loads. (An empty wallet
// with more than 100 guns in the chest also ends it, which a chest of 20 never reaches.)
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Image;
class Rect;
}  // namespace tl

namespace game {

class ChestGunsHandler;

class ChestLootTutorial final : public tl::Component {
 public:
  static constexpr int kGunsThatEndIt = 100;
  std::string_view typeName() const override { return "ChestLootTutorial"; }

  // Level data
  tl::Ref<tl::GameObject> chest;  // the chest as it shows (the ChestGunsHandler is on it or above it)
  tl::Ref<tl::Image> image;
  float lerpDuration = 1.75f;

  // Runtime
  tl::Vec2 moneyPos{0}, firstPos{0};
  float timeElapsed = 0;
  bool isGotGuns = false;

  static bool completedBefore();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void setHandShown(bool shown);
  void endForGood(bool learnt);

  tl::Ref<tl::Rect> rect_;
  tl::Ref<ChestGunsHandler> _chestGunsHandler;
  int gunsInChestWhenShown_ = 0;
};

}  // namespace game
