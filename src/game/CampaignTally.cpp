#include "game/CampaignTally.h"

#include <cstdio>

#include "game/HeadlessRunner.h"
#include "game/autoplay/Autoplayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "ui/UIManager.h"

namespace game {

std::string LevelResult::line() const {
  char head[160];
  std::snprintf(head, sizeof head, "level %d %s %s in %.3f s", buildIndex, sceneName.c_str(), outcome.c_str(),
                gameTime);
  std::string text = head;
  for (size_t i = 0; i < uses.size(); ++i)
    text += (i == 0 ? "; " : ", ") + uses[i].first + " " + std::to_string(uses[i].second);
  for (size_t i = 0; i < used.size(); ++i)
    text += (i == 0 ? "; used: " : ", ") + used[i].first + " " + std::to_string(used[i].second);
  return text;
}

std::vector<std::pair<std::string, int>> CampaignTally::usesSinceStart() const {
  std::vector<std::pair<std::string, int>> uses;
  for (const auto& [goal, count] : player_.takenUp()) {
    if (goal == autoplay::Goal::NextLevel) continue;  // counted by its taps below
    auto before = takenUpAtStart_.find(goal);
    const int n = count - (before == takenUpAtStart_.end() ? 0 : before->second);
    if (n > 0) uses.emplace_back(autoplay::goalName(goal), n);
  }
  // The goal comes and goes while the screen grows in; what counts is the button tapped.
  const int taps = player_.nextLevelTaps() - tapsAtStart_;
  if (taps > 0) uses.emplace_back(autoplay::goalName(autoplay::Goal::NextLevel), taps);
  return uses;
}

std::vector<std::pair<std::string, int>> CampaignTally::usedSinceStart() const {
  std::vector<std::pair<std::string, int>> used;
  for (const auto& [goal, count] : player_.used()) {
    auto before = usedAtStart_.find(goal);
    const int n = count - (before == usedAtStart_.end() ? 0 : before->second);
    if (n > 0) used.emplace_back(autoplay::goalName(goal), n);
  }
  return used;
}

void CampaignTally::begin(double timeBefore) {
  ++begun_;
  playing_ = true;
  ended_ = false;
  inPlay_ = false;
  waitFrames_ = 0;
  startTime_ = timeBefore;
  takenUpAtStart_ = player_.takenUp();
  usedAtStart_ = player_.used();
  tapsAtStart_ = player_.nextLevelTaps();
}

void CampaignTally::finish(const std::string& outcome) {
  LevelResult r;
  r.buildIndex = engine_.activeBuildIndex();
  r.sceneName = engine_.hasScene() ? engine_.scene().name() : std::string();
  r.outcome = outcome;
  r.gameTime = engine_.time().time() - startTime_;
  r.uses = usesSinceStart();
  r.used = usedSinceStart();
  levels_.push_back(std::move(r));
  ended_ = true;
  tapsAtEnd_ = player_.nextLevelTaps();
  if (outcome == "won") ++won_;
  else over_ = true;
}

bool CampaignTally::afterFrame(double timeBefore) {
  if (over_) return false;
  if (engine_.sceneLoads() != loads_) {
    loads_ = engine_.sceneLoads();
    // The boot scene only passes on to the level the saved state names.
    if (engine_.activeBuildIndex() >= 1) begin(timeBefore);
  }
  if (!playing_) return true;
  using State = UIManager::GameState;
  const State state = UIManager::currentState;
  // A level ends only after it has been in play: the state the level before ended in does not
  // count for a scene that does not set its own.
  if (state != State::LevelComplete && state != State::LevelFailed) inPlay_ = true;
  if (!ended_ && inPlay_ && state == State::LevelComplete) finish("won");
  else if (!ended_ && inPlay_ && state == State::LevelFailed) finish("lost");
  if (!ended_) return true;
  // What it does on the finish screen (NEXT) counts with the level.
  levels_.back().uses = usesSinceStart();
  levels_.back().used = usedSinceStart();
  // Won: on through the level-complete screen's NEXT; the last level asked for ends the run on
  // that tap, before the next level loads, so the saved state holds the progress.
  if (player_.nextLevelTaps() > tapsAtEnd_) {
    if (!wantsMore()) over_ = true;
    return !over_;
  }
  if (++waitFrames_ * (1.0 / 60.0) >= kNextLevelWaitSeconds) over_ = true;
  return !over_;
}

void CampaignTally::timeOut() {
  if (playing_ && !ended_) finish("time-out");
  over_ = true;
}

std::string CampaignTally::outcome() const {
  if (!wantsMore()) return "won";
  if (!levels_.empty() && levels_.back().outcome != "won") return levels_.back().outcome;
  return "time-out";
}

}  // namespace game
