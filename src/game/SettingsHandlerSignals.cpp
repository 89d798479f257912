// The settings panel's signal table. The level-start and level-finish records are the screens'
// (src/ui), which sit above the settings panel's folder, so the two are joined here.
#include "services/SettingsHandler.h"
#include "ui/FinishScreens.h"
#include "ui/StartMenu.h"

namespace game {

const InjectionClass& SettingsHandler::injectionTable() {
  static const InjectionClass table =
      InjectionClass("SettingsHandler", &InjectedMono::injectionTable())
          .sub("OnStart", &SettingsHandler::OnStart<StartMenu::OnStartLevel>)
          .sub("OnFinishLevel", &SettingsHandler::OnFinishLevel<FinishLevelHandler::FinishSignal>);
  return table;
}

}  // namespace game
