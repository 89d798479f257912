#pragma once
// A ladder of icons that steps forward each time a watched fill gauge is emptied by a completed
// purchase: the icon reached is shown, the others hidden, and the position is saved. A gauge
// that moves and comes back to exactly 0 is one step; a partial payment that leaves the gauge
// part-filled steps nothing. At the end of the ladder the last icon stays.
#include <vector>

#include "persistence/Keys.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
}

namespace army {

class IconLadder : public tl::Component {
 public:
  // Level data
  tl::Ref<tl::Image> fillingImage;

  int CurrentActiveIcon() const { return currentActiveIcon; }
  void SetCurrentActiveIcon(int value);
  const std::vector<tl::Ref<tl::GameObject>>& Icons() const { return icons; }

 protected:
  virtual keys::IntKey key() const = 0;
  // The gauge watched when the data names none: that of the ladder's pad in the scene.
  virtual tl::Image* padGauge() const = 0;
  // Called after the ladder stepped.
  virtual void stepped() {}

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  int currentActiveIcon = 0;

 private:
  std::vector<tl::Ref<tl::GameObject>> icons;
  float previousFillAmount = 0;
  bool isChangingIcon = false;
};

// The army's rank icons, stepped by the count pad's gauge. Answers GetRankInfo once it stepped.
class RankIconsManager final : public IconLadder {
 public:
  std::string_view typeName() const override { return "RankIconsManager"; }
  static constexpr keys::IntKey currentRankIconPrefsId = keys::RankIcon;

  int GetCurrentActiveIcon() const { return currentActiveIcon; }
  void SaveRankIcon(int rankIconNumber);

 protected:
  keys::IntKey key() const override { return keys::RankIcon; }
  tl::Image* padGauge() const override;
  void stepped() override;
};

// The army's weapon icons, stepped by the unit-level pad's gauge.
class WeaponIconsController final : public IconLadder {
 public:
  std::string_view typeName() const override { return "WeaponIconsController"; }
  static constexpr keys::IntKey currentWeaponIconPrefsId = keys::WeaponIcon;

 protected:
  keys::IntKey key() const override { return keys::WeaponIcon; }
  tl::Image* padGauge() const override;
};

}  // namespace army
