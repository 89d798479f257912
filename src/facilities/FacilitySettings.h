#pragma once
// The settings assets the facilities share: their prices, the build indices from which a pub
// opens each facility, the build index at which each pub's gate opens, and the cooldown of each
// timed facility. One file of each serves every level scene that names it.
#include <cstdint>
#include <vector>

namespace facilities {

// Prices of the pay zones, each in the currency of the zone that reads it.
struct HousesCostManagerScriptableObject {
  int costOfBase = 0;
  int costOfWeaponHouse = 0;
  int costOfRocketLauncherHouse = 0;
  int costOfSniperPost = 0;
  int costOfCarCarage = 0;
  int costOfPub = 0;  // pubs 2 and up cost 5 more; also the sniper towers' price
  int trainingCenter = 0;  // a pub's fight ring
  int motocycleCost = 0;
  int reforgeHouseCost = 0;
  int reforgeHouseUpgradeCost = 0;
};

// Build indices of level scenes.
struct BaseUtilitesLvlsUnlocking {
  int minometLvl = 0;         // a pub bought here or later opens the rocket launcher
  int sniperPostLvl = 0;      // a pub bought here or later opens the sniper post
  int weapomReforgerLvl = 0;  // below this the reforger is removed from the level
};

// Entry i: the lowest build index at which the gate of pub number i opens.
struct PubLvlsUnlocking {
  std::vector<int> lvls;
};

// The cooldown of one timed facility. `currentTime` is changed while the game runs and is shared
// by every timer that names the asset; it lasts as long as the process (it is never saved).
struct TimerScriptableObject {
  float time = 0;         // the full cooldown, seconds
  float currentTime = 0;  // the cooldown left, seconds

  // Lowers `currentTime` by `seconds` unless a timer has already done so in frame `frame` of the
  // engine run `run`: timers sharing the asset count it down once a frame between them.
  void countDown(float seconds, uint64_t run, int64_t frame) {
    if (run == countedRun_ && frame == countedFrame_) return;
    countedRun_ = run;
    countedFrame_ = frame;
    currentTime -= seconds;
  }

 private:
  uint64_t countedRun_ = 0;
  int64_t countedFrame_ = -1;
};

}  // namespace facilities
