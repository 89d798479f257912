#include "army/IconLadder.h"

#include <algorithm>

#include "army/RankInfoShower.h"
#include "army/UnitLvlUpgradeSystem.h"
#include "army/UnitsCountupgradeSystem.h"
#include "framework/SaturatingMath.h"
#include "platform/scene/Scene.h"
#include "framework/SavedState.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphics.h"

namespace army {

void IconLadder::SetCurrentActiveIcon(int value) {
  currentActiveIcon = value;
  game::savedState().set(key(), value);
}

void IconLadder::onCreate() { currentActiveIcon = game::savedState().get(key(), 0); }

void IconLadder::onStart() {
  // A ladder in the level's interface cannot name a gauge inside the home area: it watches the
  // gauge of its pad in the scene when the data leaves it unset.
  if (!fillingImage) fillingImage = padGauge();
  icons.clear();
  for (tl::GameObject* child : gameObject().children()) icons.emplace_back(child);
  if (currentActiveIcon > 0) {
    isChangingIcon = true;
    const int shown = std::min(currentActiveIcon, static_cast<int>(icons.size())) - 1;
    if (shown >= 0)
      if (tl::GameObject* icon = icons[static_cast<size_t>(shown)].tryGet()) icon->setActive(true);
    // The ladder stands at a position already: its information is shown from the start, not
    // only after the next step.
    stepped();
  }
  if (tl::Image* gauge = fillingImage.tryGet()) previousFillAmount = gauge->fillAmount();
  else tl::log::warning(gameObject().path() + ": " + std::string(typeName()) + ": fillingImage is not set, the ladder never steps");
}

void IconLadder::onFrame() {
  tl::Image* gauge = fillingImage.tryGet();
  if (!gauge) return;
  const float fill = gauge->fillAmount();
  if (fill != previousFillAmount) {
    previousFillAmount = fill;
    isChangingIcon = false;
  }
  if (fill != 0 || isChangingIcon) return;
  isChangingIcon = true;
  if (currentActiveIcon >= static_cast<int>(icons.size())) return;
  for (size_t i = 0; i < icons.size(); ++i)
    if (tl::GameObject* icon = icons[i].tryGet()) icon->setActive(static_cast<int>(i) == currentActiveIcon);
  SetCurrentActiveIcon(game::addSat(currentActiveIcon, 1));
  stepped();
}

namespace {
// The gauge of the scene's first pad of its kind, shown or not: a level that hides the pad (level 1
// hides the unit-level pad) still has a gauge that stands empty, so its ladder shows the first
// icon on a fresh save like every other level's.
template <class Pad>
tl::Image* gaugeOfPad(const tl::Scene& scene) {
  Pad* pad = nullptr;
  scene.visit([&](tl::GameObject& o) { pad = pad ? pad : o.getComponent<Pad>(); }, true);
  return pad ? pad->fillUpgradeImage.tryGet() : nullptr;
}
}  // namespace

tl::Image* RankIconsManager::padGauge() const { return gaugeOfPad<UnitsCountupgradeSystem>(scene()); }

tl::Image* WeaponIconsController::padGauge() const { return gaugeOfPad<UnitLvlUpgradeSystem>(scene()); }

void RankIconsManager::SaveRankIcon(int rankIconNumber) {
  game::savedState().set(keys::RankIcon, rankIconNumber);
  currentActiveIcon = game::savedState().get(keys::RankIcon, 0);
}

void RankIconsManager::stepped() {
  if (RankInfoShower::GetRankInfo() != 0) return;
  tl::log::info("SUBSRIBED!");
  RankInfoShower::GetRankInfo.add(this, [this] { return GetCurrentActiveIcon(); });
}

}  // namespace army
