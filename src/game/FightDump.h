#pragma once
// The look of the fight in a run dump: every health bar on screen and every fallen body still
// lying.
#include <nlohmann/json.hpp>

namespace tl {
class Engine;
}

namespace game {

// {"healthBars": [{"fighter", "fill", "healthPoints"}], "bodies": [{"fighter", "body", "lyingFor", "bodySeconds"}]}
nlohmann::json fightJson(const tl::Engine& engine);

}  // namespace game
