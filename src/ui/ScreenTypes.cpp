/*
 * Tells the level-data registry which screen components exist, and which of their members level
 * data may set or call by name. The strings are a contract with other code, so renaming a C++
 * member doesn't rename its entry.
 */
#include "ui/ScreenTypes.h"

#include "platform/data/Registry.h"
#include "territory/RefreshCitiesLvls.h"
#include "ui/FinalUIScaler.h"
#include "ui/MoneyShower.h"
#include "ui/RestartButtonDisabler.h"
#include "ui/UIManager.h"

namespace game {

void registerScreenTypes() {
  // `gameTownBorders` loads the asset under this same type name.
  tl::reg::settings<RefreshCitiesLvls>("RefreshCitiesLvls", "the levels after which a new town begins")
      .field("firstTownLvl", &RefreshCitiesLvls::firstTownLvl, "the last level of the first town")
      .field("secondTownLvl", &RefreshCitiesLvls::secondTownLvl, "the last level of the second town");

  // The On...Start, OnLevelComplete and OnLevelLose operations switch screens directly and leave
  // `currentState` untouched, whereas OnPlayButton only sets the state and lets onFrame do the
  // switching.
  tl::reg::type<UIManager>("UIManager", "the game state and the four screens of a level, on its UI canvas")
      .field("mainMenuScreen", &UIManager::mainMenuScreen, "shown in Menu, hidden in Game")
      .field("hudScreen", &UIManager::hudScreen, "the in-game HUD")
      .field("levelCompleteScreen", &UIManager::levelCompleteScreen, "shown 1.5 s after a win")
      .field("levelLoseScreen", &UIManager::levelLoseScreen, "shown when the level is lost")
      .op("OnPlayButton", &UIManager::OnPlayButton)
      .op("RestartLevel", &UIManager::RestartLevel)
      .op("LoadNextLevel", &UIManager::LoadNextLevel)
      .op("OnMenuStart", &UIManager::OnMenuStart)
      .op("OnGameStart", &UIManager::OnGameStart)
      .op("OnLevelComplete", &UIManager::OnLevelComplete)
      .op("OnLevelLose", &UIManager::OnLevelLose);

  tl::reg::type<RestartButtonDisabler>("RestartButtonDisabler",
                                       "hides its restart button on the first two levels of each new town")
      .field("_refreshCitiesLvls", &RestartButtonDisabler::_refreshCitiesLvls, "the town borders (RefreshCitiesLvls)");
  // The times are constants of the class and not fields, so this text has to be kept in step with
  // `kDelay` and `kDuration` by hand.
  tl::reg::type<FinalUIScaler>("FinalUIScaler", "pops its element in from nothing after 0.15 s, over 0.5 s");
  tl::reg::type<MoneyShower>("MoneyShower", "writes the level's money into the label on its object");
  tl::reg::type<MoneyGunShower>("MoneyGunShower", "writes the level's gun money into the label on its object");
}

}  // namespace game
