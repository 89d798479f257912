/*
 * Reports the visible state of a fight as JSON, read from the active scene without changing it.
 * Health bars and fallen bodies are gathered in separate passes and returned as two lists.
 */
#include "game/FightDump.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/FallenBody.h"
#include "player/FighterHealth.h"
#include "player/HurtBar.h"

namespace game {

nlohmann::json fightJson(const tl::Engine& engine) {
  // Both start as arrays so that an engine without a scene still gives empty lists, not null.
  nlohmann::json bars = nlohmann::json::array();
  nlohmann::json bodies = nlohmann::json::array();
  if (engine.hasScene()) {
    const tl::Scene& scene = engine.scene();
    for (player::HurtBar* bar : scene.findObjectsOfType<player::HurtBar>()) {
      // Bars that are not shown are left out, so a fighter missing here may still be in the scene.
      if (!bar->shown()) continue;
      bars.push_back({{"fighter", bar->gameObject().path()},
                      {"fill", bar->fill()},
                      {"healthPoints", player::FighterHealth::of(bar->gameObject()).healthPoints()}});
    }
    for (player::FallenBody* body : scene.findObjectsOfType<player::FallenBody>())
      bodies.push_back({{"fighter", body->fighterPath()},
                        {"body", body->gameObject().path()},
                        {"lyingFor", body->lyingFor()},
                        {"bodySeconds", body->bodySeconds()}});
  }
  return {{"healthBars", bars}, {"bodies", bodies}};
}

}  // namespace game
