#pragma once
// What an autoplayed campaign (a run from the boot scene through level after level) has come to:
// each level it played, how it ended, its game time and how often the built-in player took up
// each of its goals there.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/Plans.h"

namespace tl {
class Engine;
}

namespace game {

namespace autoplay {
class Autoplayer;
}

struct LevelResult {
  int buildIndex = -1;
  std::string sceneName;
  std::string outcome;  // "won", "lost" or "time-out"
  double gameTime = 0;  // from the frame the level loaded
  // Goal name and how many times it was taken up in the level (its finish screen included), in
  // the order of the goals.
  std::vector<std::pair<std::string, int>> uses;
  // The facilities it used there and how often (a rocket launched, the army sent, ...), by the
  // names of the goals that use them.
  std::vector<std::pair<std::string, int>> used;
  // "level 1 Level01 won in 36.950 s; tap to start 1, take the cache 1, ...; used: army attack 1"
  std::string line() const;
};

class CampaignTally {
 public:
  CampaignTally(const tl::Engine& engine, const autoplay::Autoplayer& player, int levelsToWin)
      : engine_(engine), player_(player), levelsToWin_(levelsToWin) {}

  // Call after every frame, with the game time before it. False once the campaign is over: a
  // level lost, the last level asked for won and left through its NEXT, or a won level not left
  // within kNextLevelWaitSeconds.
  bool afterFrame(double timeBefore);
  // The level being played has run out of time: it ends as a time-out (a level already won stays
  // won, and the campaign ends short of its levels).
  void timeOut();
  // How many level scenes have loaded so far: a new count starts a level's time limit afresh.
  int levelsBegun() const { return begun_; }

  const std::vector<LevelResult>& levels() const { return levels_; }
  // "won" when every level asked for was won, else how the last one ended.
  std::string outcome() const;
  int won() const { return won_; }

 private:
  void begin(double timeBefore);
  void finish(const std::string& outcome);
  std::vector<std::pair<std::string, int>> usesSinceStart() const;
  std::vector<std::pair<std::string, int>> usedSinceStart() const;
  bool wantsMore() const { return won_ < levelsToWin_; }

  const tl::Engine& engine_;
  const autoplay::Autoplayer& player_;
  int levelsToWin_;
  std::vector<LevelResult> levels_;
  int won_ = 0;
  uint64_t loads_ = 0;
  int begun_ = 0;
  bool playing_ = false;   // a level scene is being played
  bool inPlay_ = false;    // it has been in play (neither won nor lost)
  bool ended_ = false;     // and it has ended
  bool over_ = false;
  double startTime_ = 0;
  int tapsAtEnd_ = 0;      // the autoplayer's next-level taps when the level ended
  int tapsAtStart_ = 0;    // and when it began
  int64_t waitFrames_ = 0; // frames since a won level ended
  std::map<autoplay::Goal, int> takenUpAtStart_;
  std::map<autoplay::Goal, int> usedAtStart_;
};

}  // namespace game
