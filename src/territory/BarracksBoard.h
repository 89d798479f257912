#pragma once
// What a barracks level tells the player of where the sides stand, on the HUD of a level whose
// barracks a `WinConditionsController` judges: how many barracks each side holds, a warning while
// one of the player's is being taken (enemy fighters in its circle) and a louder one while the
// enemy holds every barracks but one, and, on the lose screen, what was lost: the barracks the
// enemy took from the player, in the order they fell, with the game time of each.
//
// The pieces are labels and a panel of the board's own canvas; every one is optional. The counter
// and the warning show only while the game is on, the report only once the level is lost. The
// board stays hidden in a level without a barracks win.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "territory/BarracksOwner.h"

namespace tl {
class Label;
}

namespace territory {

class BanditSpawnController;

class BarracksBoard final : public tl::Component {
 public:
  std::string_view typeName() const override { return "BarracksBoard"; }

  // Level data
  tl::Ref<tl::Label> counter;        // "YOU n  ENEMY m  OF k"
  tl::Ref<tl::GameObject> warningPanel;  // shown with the warning
  tl::Ref<tl::Label> warning;        // "K2 IS BEING TAKEN!", "LAST BARRACKS: HOLD K2!"
  tl::Ref<tl::GameObject> lossPanel;     // shown on the lose screen
  tl::Ref<tl::Label> lossReport;     // what was lost

  // What the board reads, for tests.
  int playerHeld() const { return playerHeld_; }
  int enemyHeld() const { return enemyHeld_; }
  int total() const { return static_cast<int>(barracks_.size()); }
  // The player's barracks with enemy fighters in the circle.
  const std::vector<std::string>& beingTaken() const { return beingTaken_; }
  // The enemy holds every barracks but one.
  bool lastAtRisk() const { return lastAtRisk_; }
  struct Loss {
    std::string barracks;
    double at = 0;  // game seconds since the level started
  };
  const std::vector<Loss>& losses() const { return losses_; }

  // The texts the labels get (also for tests).
  std::string counterText() const;
  std::string warningText() const;
  std::string lossText() const;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void read();
  void show();

  std::vector<tl::Ref<BanditSpawnController>> barracks_;
  std::vector<BarracksOwner> owners_;  // the owners seen at the last frame
  double startedAt_ = 0;
  int playerHeld_ = 0, enemyHeld_ = 0;
  std::vector<std::string> beingTaken_;
  std::string lastStanding_;  // the one barracks the enemy does not hold
  bool lastAtRisk_ = false;
  std::vector<Loss> losses_;
};

}  // namespace territory
