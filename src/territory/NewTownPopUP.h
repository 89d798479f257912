#pragma once
// The new-town pop-up: the first level of a new town (the level after `firstTownLvl`, and the one
// after `secondTownLvl`) opens, 0.35 s in, a pop-up that announces the town and pauses the game
// (time scale 0) until its button closes it. It shows only the first time that level is reached:
// closing it saves "NewTownPopUpShown" + the build index, so a restart or a replay of the level
// goes straight on.
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "territory/RefreshCitiesLvls.h"

namespace territory {

class NewTownPopUP final : public tl::Component {
 public:
  std::string_view typeName() const override { return "NewTownPopUP"; }

  // Level data
  tl::SettingsRef<game::RefreshCitiesLvls> _refreshCitiesLvls;
  tl::Ref<tl::GameObject> background;
  std::vector<tl::Ref<tl::GameObject>> firstTownElements;
  std::vector<tl::Ref<tl::GameObject>> secondTownElements;

  // The time scale to give back on closing.
  float previousTime = 1;

  // Which new town begins at `buildIndex`: 1 the first, 2 the second, 0 none.
  static int newTownAt(int buildIndex, const game::RefreshCitiesLvls& towns);
  // Whether the pop-up of `buildIndex` has been seen (and closed) before.
  static bool shownBefore(int buildIndex);

  // Hides the pop-up and gives the time back; its button calls it.
  void ClosePopUp();
  bool isOpen() const { return isOpen_; }

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  tl::Routine openLater();

  bool isOpen_ = false;
};

}  // namespace territory
