#include "game/GameRegistration.h"

#include <cstdlib>

#include "army/ArmyGrowthTypes.h"
#include "buildinfo/BuildInfo.h"
#include "attacks/AttacksTypes.h"
#include "economy/EconomyTypes.h"
#include "effects/EffectsTypes.h"
#include "enemies/EnemiesTypes.h"
#include "facilities/FacilitiesTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/SavedState.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/navigation/NavWorld.h"
#include "player/ArmyTypes.h"
#include "player/PlayerTypes.h"
#include "services/ServicesTypes.h"
#include "services/SettingsApplier.h"
#include "territory/TerritoryTypes.h"
#include "ui/LeftHandLayout.h"
#include "ui/ScreenTypes.h"
#include "vehicles/VehiclesTypes.h"

namespace game {

void registerGameTypes() {
  // The flag is set before the work starts, so a repeated call returns at once even if the first
  // one threw.
  static bool done = false;
  if (done) return;
  done = true;
  registerFrameworkTypes();
  registerEconomyTypes();
  registerServicesTypes();
  player::registerPlayerTypes();
  enemies::registerEnemiesTypes();
  territory::registerTerritoryTypes();
  player::registerArmyTypes();  // after the bases, which it names
  registerScreenTypes();
  facilities::registerFacilitiesTypes();
  army::registerArmyGrowthTypes();
  vehicles::registerVehiclesTypes();  // after the pay zones, whose re-buy zone it names
  attacks::registerAttacksTypes();
  effects::registerEffectsTypes();
}

std::string contentDir() {
  if (const char* env = std::getenv("TURFLINE_CONTENT"); env && *env) return env;
  return buildinfo::sourceContentDir();
}

std::vector<tl::SceneEntry> buildList(const std::string& dir) {
  tl::registerPlatformTypes();
  registerGameTypes();
  return tl::data::library(dir).buildList();
}

void setUpEngine(tl::Engine& engine, const std::string& dir) {
  auto list = buildList(dir);
  tl::data::library(dir).project().applyTo(engine);
  engine.setBuildList(std::move(list));
  // Every level builds its navigation mesh as it loads, before its fighters are created.
  engine.moduleOrAdd<tl::NavWorld>();
  // The player's settings apply to every scene and follow every change.
  services::SettingsApplier::of(engine).setContentDir(dir);
  services::SettingsApplier::of(engine).setLayoutMirror(&mirrorScreenLayout);
  bindPersistentSavedState();
}

}  // namespace game
