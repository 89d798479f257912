/*
 * Crossfades two looping music sources by moving each volume a step per frame toward its full
 * level or toward zero. The start picks the town's clip, records both authored volumes and mutes
 * the sources. After that, each frame works out whether a menu is up and drives the two fades in
 * opposite directions, using the volumes recorded at start as their upper ends.
 */
#include "ui/MusicDirector.h"

#include <algorithm>

#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "ui/StartMenu.h"
#include "ui/UIManager.h"

namespace game {

int MusicDirector::townOf(int level, const RefreshCitiesLvls& borders) {
  if (level <= borders.firstTownLvl) return 0;
  if (level <= borders.secondTownLvl) return 1;
  return 2;
}

void MusicDirector::onStart() {
  tl::SoundSource* town = townMusic.tryGet();
  if (town && !townTracks.empty()) {
    int index = 0;
    if (_refreshCitiesLvls) index = townOf(engine().activeBuildIndex(), *_refreshCitiesLvls);
    else tl::log::warning("MusicDirector on '" + gameObject().name() + "': _refreshCitiesLvls is not set; the first town's track plays");
    // The index is capped at the last track: with two files, town 2 gives min(2, 1) = 1 and plays
    // the second one.
    town->setClip(townTracks[static_cast<size_t>(std::min<int>(index, static_cast<int>(townTracks.size()) - 1))]);
  }
  // The sources' volumes in the level data are the tracks' full volumes; both start silent.
  for (auto [source, full] : {std::pair{menuMusic.tryGet(), &menuFull_}, std::pair{town, &townFull_}}) {
    if (!source) continue;
    *full = source->volume();
    source->setVolume(0);
    source->loop = true;
    source->music = true;
  }
  menuUp_ = wantsMenu();
}

bool MusicDirector::wantsMenu() const {
  const auto state = UIManager::currentState;
  if (state == UIManager::GameState::Menu || state == UIManager::GameState::LevelComplete ||
      state == UIManager::GameState::LevelFailed)
    return true;
  // The tap-to-start menu leaves the game state at `Game`, so the check above misses it and the
  // scene is searched.
  for (const StartMenu* menu : scene().findObjectsOfType<StartMenu>())
    if (menu->isShowing()) return true;
  return false;
}

void MusicDirector::fade(tl::SoundSource& source, float full, bool audible, float step) {
  const float target = audible ? full : 0.0f;
  const float now = source.volume();
  // The step is a share of the full volume, and the target bounds it: full 0.8 and step 0.1 move
  // the volume by at most 0.08.
  source.setVolume(now < target ? std::min(target, now + step * full) : std::max(target, now - step * full));
  // A track fades in from where it was left: it keeps playing, silent, while the other sounds.
  if (!source.isPlaying() && source.isActiveAndEnabled() && source.clip) source.play();
}

void MusicDirector::onFrame() {
  menuUp_ = wantsMenu();
  // A fade time of zero or less gives a step of 1, a complete switch in one frame.
  const float step = fadeSeconds > 0 ? engine().time().unscaledDeltaTime() / fadeSeconds : 1.0f;
  if (tl::SoundSource* menu = menuMusic.tryGet()) fade(*menu, menuFull_, menuUp_, step);
  if (tl::SoundSource* town = townMusic.tryGet()) fade(*town, townFull_, !menuUp_, step);
}

}  // namespace game
