#pragma once
// The level's music: the town's track while the level is played, the menus' track while a menu
// is up (the tap-to-start menu, the win and lose screens), one fading into the other. The town
// is told by the level's build index and the town borders: levels up to `firstTownLvl` are the
// first town, up to `secondTownLvl` the second, the rest the third. Fades run on real time, so a
// pop-up that stops game time does not stop them.
#include <string>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/data/Values.h"
#include "territory/RefreshCitiesLvls.h"

namespace tl {
class SoundSource;
struct SoundClip;
}  // namespace tl

namespace game {

class MusicDirector final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MusicDirector"; }

  // Level data
  tl::Ref<tl::SoundSource> menuMusic;  // plays the menus' track, looping
  tl::Ref<tl::SoundSource> townMusic;  // given the town's track from `townTracks`, looping
  std::vector<std::string> townTrackFiles;  // one music file per town, in town order
  std::vector<std::shared_ptr<const tl::SoundClip>> townTracks;
  tl::SettingsRef<RefreshCitiesLvls> _refreshCitiesLvls;
  float fadeSeconds = 1.5f;

  // The town (0, 1, 2) of the level with build index `level`.
  static int townOf(int level, const RefreshCitiesLvls& borders);
  bool menuUp() const { return menuUp_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  bool wantsMenu() const;
  void fade(tl::SoundSource& source, float full, bool audible, float step);

  bool menuUp_ = false;
  float menuFull_ = 1, townFull_ = 1;
};

}  // namespace game
