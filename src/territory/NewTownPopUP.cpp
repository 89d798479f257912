/*
 * Once the opening delay has passed, the active build index is compared with the town borders to
 * decide whether this level starts a town whose pop-up is still unseen. If so, the panel and that
 * town's elements are shown and the clock is stopped. Closing restores the time scale taken at
 * start and saves the level as seen, and destroying the component restores the scale as well if
 * the panel is still up.
 */
#include "territory/NewTownPopUP.h"

#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace territory {

namespace {
constexpr double kOpenDelay = 0.35;

void showAll(const std::vector<tl::Ref<tl::GameObject>>& objects) {
  for (const auto& o : objects)
    if (tl::GameObject* object = o.tryGet()) object->setActive(true);
}
}  // namespace

int NewTownPopUP::newTownAt(int buildIndex, const game::RefreshCitiesLvls& towns) {
  // With borders 4 and 9, build index 5 gives 1, 10 gives 2, and 9 gives 0.
  if (buildIndex == towns.firstTownLvl + 1) return 1;
  if (buildIndex == towns.secondTownLvl + 1) return 2;
  return 0;
}

bool NewTownPopUP::shownBefore(int buildIndex) {
  return game::savedState().get(keys::NewTownPopUpShown, buildIndex, 0) == 1;
}

void NewTownPopUP::onStart() { startRoutine(openLater(), "NewTownPopUP"); }

tl::Routine NewTownPopUP::openLater() {
  previousTime = engine().time().timeScale();
  co_await tl::waitSeconds(kOpenDelay);
  if (!_refreshCitiesLvls) {
    tl::log::warning("NewTownPopUP on '" + gameObject().name() + "': _refreshCitiesLvls is not set");
    co_return;
  }
  const int b = engine().activeBuildIndex();
  const int town = newTownAt(b, *_refreshCitiesLvls);
  if (town == 0 || shownBefore(b)) co_return;
  tl::GameObject* panel = background.tryGet();
  if (!panel) {
    tl::log::warning("NewTownPopUP on '" + gameObject().name() + "': background is not set");
    co_return;
  }
  panel->setActive(true);
  showAll(town == 1 ? firstTownElements : secondTownElements);
  isOpen_ = true;
  engine().time().setTimeScale(0);
}

void NewTownPopUP::ClosePopUp() {
  if (tl::GameObject* panel = background.tryGet()) panel->setActive(false);
  // Without an actual opening there is no time scale to give back, and the level must not be saved
  // as seen.
  if (!isOpen_) return;
  isOpen_ = false;
  engine().time().setTimeScale(previousTime);
  game::savedState().set(keys::NewTownPopUpShown, engine().activeBuildIndex(), 1);
}

void NewTownPopUP::onDestroy() {
  // Leaving the level with the pop-up open must not leave the next one paused.
  if (isOpen_) engine().time().setTimeScale(previousTime);
}

}  // namespace territory
